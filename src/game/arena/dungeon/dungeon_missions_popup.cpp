/*
 * Draws the floor markers of the dungeon's shaft and runs the popup around them. A marker stores
 * no progress: it compares its own index with the building's mission index when it is drawn, so
 * the building must move on before a marker is redrawn. A tap either opens a briefing or claims a
 * loot floor. The popup learns of briefings through bus events, but of progress and time by
 * polling in Update. When the run is restarted or its seed changes, the popup is not refreshed in
 * place: Reopen replaces it with a fresh one, whose Init reads everything again.
 */
#include "game/arena/dungeon/dungeon_missions_popup.h"

#include "engine/motion/figure_graphic.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/dungeon/dungeon_leaderboard_popup.h"
#include "game/arena/dungeon/dungeon_run_popups.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/arena_events.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/enums/reward_type.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/lootbox_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/animations/shake_tweener.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/generic_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/settings/mission_defaults.h"
#include "game/ui/widgets/lockable.h"

#include <cmath>

namespace Qel::UI {

using Missions::Mission;

namespace {

// Two independent facts, whether the floor is the current one and whether it is selected, give
// four animations. The strings are passed to the skeleton as names, so they have to match those in
// the marker's rig.
constexpr std::string_view IdleAnimation = "Idle";
constexpr std::string_view ActiveAnimation = "Active";
constexpr std::string_view SelectedAnimation = "Selected";
constexpr std::string_view SelectedActiveAnimation = "Selected and Active";

} // namespace

// A floor

RectTransform& DungeonMissionWidget::GetRectTransform() const
{
    return *RectTransform::Of(GetObject());
}

// Overwrites every link the marker has to a floor and redraws it, so the same marker can be handed
// another floor later. Indices count from 0 but names and labels from 1: index 0 is "Floor_1".
void DungeonMissionWidget::Initialize(std::shared_ptr<Mission> mission, std::shared_ptr<Base::DungeonBuilding> building,
                                      int virtualIndex, DungeonVirtualListView& listView)
{
    MissionRef = std::move(mission);
    Building = std::move(building);
    VirtualIndex = virtualIndex;
    ListView = listView;
    GetObject().SetName("Floor_" + std::to_string(virtualIndex + 1));
    InitializeState();
}

// The mission index is the first floor not yet cleared. At mission index 4, floors 0 to 3 are
// completed, floor 4 is active and floor 5 onwards is locked.
bool DungeonMissionWidget::IsActiveFloor() const
{
    return Building && VirtualIndex == Building->GetMissionIndex();
}

// Works the whole look out again from the building's progress, so it can be called at any time
// after Initialize; before that it does nothing. It puts the marker back on an unselected
// animation, even if the floor was selected.
void DungeonMissionWidget::InitializeState()
{
    if (!MissionRef || !Building) {
        return;
    }
    const bool completed = VirtualIndex < Building->GetMissionIndex();
    FloorNumber->SetText(std::to_string(VirtualIndex + 1));
    InitializeMissionType(completed);
    InitializeMissionState(completed);
}

// The look depends on completion as well as on the mission, so it has to be worked out again once
// the floor is cleared. The skin and the chest flag are kept for the getters.
void DungeonMissionWidget::InitializeMissionType(bool completed)
{
    const MarkerLook look = GetMarkerLook(*MissionRef, completed);
    HasLootbox = look.HasLootbox;
    Skin = look.Skin;
    Animation->SetSkin(Skin);
    LootboxTypeSwitcher->SetActive(HasLootbox);
}

void DungeonMissionWidget::InitializeMissionState(bool completed)
{
    Animation->SetAnimation(0, IsActiveFloor() ? ActiveAnimation : IdleAnimation, true);
    SetLockedState(!completed && !IsActiveFloor());
    CompletedIcon->SetActive(completed);
}

// The padlock and the finish change together. The finish belongs to the FigureGraphic on the
// skeleton's object; without that component only the padlock shows the lock.
void DungeonMissionWidget::SetLockedState(bool isLocked)
{
    LockedImage->SetActive(isLocked);
    if (auto* graphic = Animation->GetObject().GetComponent<FigureGraphic>()) {
        graphic->Effect = isLocked ? GreyscaleMat : DefaultMat;
    }
}

// Selection swaps the whole animation rather than adding to it, so the current floor needs a
// selected variant of its own to stay recognisable.
void DungeonMissionWidget::SetSelected()
{
    Animation->SetAnimation(0, IsActiveFloor() ? SelectedActiveAnimation : SelectedAnimation, true);
    // The briefing beside it is about this mission: the guide, who speaks of it, leaves its marker in sight.
    Kit::SetFeatured(GetObject(), true);
}

// Asks again whether the floor is the current one instead of restoring the earlier animation, so
// the result is right even if the run moved on while the floor was selected.
void DungeonMissionWidget::Deselect()
{
    Animation->SetAnimation(0, IsActiveFloor() ? ActiveAnimation : IdleAnimation, true);
    Kit::SetFeatured(GetObject(), false);
}

// Scales the leg's two control points into separate fields, so repeated calls start from the
// unscaled shape and don't add up. With the default points, a ratio of 0.5 gives heights of -60
// and 60, and a ratio of 0 flattens both. The first point's height ignores the sign of the ratio,
// while the second one's follows it.
void DungeonMissionWidget::UpdateConnection(float ratio)
{
    ajdustedPathDirectionalPoint1 = {pathDirectionalPoint1.x * ratio, pathDirectionalPoint1.y * std::abs(ratio), 0};
    ajdustedPathDirectionalPoint2 = {pathDirectionalPoint2.x * ratio, pathDirectionalPoint2.y * ratio, 0};
}

// Any floor that isn't loot opens its briefing, whether it is cleared, current or locked; the lock
// is not checked here. Loot floors have no briefing and are settled on the spot.
void DungeonMissionWidget::HandleClick()
{
    if (!MissionRef || !Building) {
        return;
    }
    AudioManager& audio = AudioManager::Instance();
    if (MissionRef->Data->GetType() != GameData::MissionType::Loot) {
        audio.PlaySfx(SfxType::Tap);
        // The lambda captures nothing: its arguments travel beside it and are handed over with the
        // new briefing. The building fills two of Initialize's parameters, so unlike the mission
        // it must not be moved.
        MissionBriefing::ShowMissionBriefing(
            {[](MissionBriefing& briefing, std::shared_ptr<Mission> mission,
                std::shared_ptr<Base::DungeonBuilding> building, int floor, Ref<DungeonMissionWidget> widget) {
                 briefing.Initialize(std::move(mission), building, building, floor, widget);
             },
             MissionRef, Building, VirtualIndex, Ref<DungeonMissionWidget>(*this)});
        return;
    }
    // With the mission index at 7, a tap on loot floor 7 claims it, a tap on floor 8 shows the
    // notice, and a tap on floor 6, already claimed, does nothing and makes no sound.
    const int current = Building->GetMissionIndex();
    if (VirtualIndex == current) {
        MissionRef->SetFailed();
        MissionRef->Complete(Mission::MaxStars, false);
        Building->ForceCompleteMission();
        // Has to follow ForceCompleteMission, because the marker reads its state from the
        // building's mission index.
        InitializeState();
        audio.PlaySfx(SfxType::Tap);
        // Claiming a floor also changes its neighbour: the next floor was drawn as locked and is
        // now the current one, so both markers and the line between cleared and open floors are
        // redrawn.
        if (ListView) {
            ListView->UpdateMission(VirtualIndex);
            ListView->UpdateMission(VirtualIndex + 1);
            ListView->UpdateLine();
        }
    } else if (VirtualIndex > current) {
        ShowLootMissionIsNotAvailableMessage();
        audio.PlaySfx(SfxType::InactiveButtonClicked);
    }
}

void DungeonMissionWidget::ShowLootMissionIsNotAvailableMessage()
{
    LockedNotice.Show(*this, FloatingTextRoot,
                      GameSettingsHolder::Instance().MissionDefaults.missionCannotBeStartedStringKey,
                      FloatingTextTarget);
    if (LockShakeTweener) {
        LockShakeTweener->Shake();
    }
}

// The popup

void DungeonMissionsPopup::Open()
{
    PopupRoot::Instance().Open<DungeonMissionsPopup>({}, true);
}

// Order matters in the first half: the seed and end time are recorded for Update to compare with,
// and the run is started before its progress is read into the header.
void DungeonMissionsPopup::Init()
{
    BasePopupUI::Init();
    DungeonBuilding = Base::BuildingManager::GetDungeonBuilding();
    DungeonBuilding->RemoveNewNotification();
    ActiveSeed = Base::DungeonBuilding::GetGenerationSeed();
    RefreshTime = GameData::Tables().DungeonRunData.Data.EndTime;
    // The left side does work as well as answering: it starts the run if none is going. It must
    // stay first, so that the run starts whatever the earlier count is, and the offer to skip
    // appears only on the opening that started it.
    if (DungeonBuilding->StartIfNotAlreadyStarted() && DungeonBuilding->PreviousRunCompletedCount() >= 2) {
        PopupRoot::Instance().Open<DungeonSkipPopup>({&DungeonSkipPopup::Setup, DungeonBuilding}, false);
    }
    if (const auto chapter = DungeonBuilding->GetDungeonChapter()) {
        chapter->SetWasInspected(true);
        Title->ChangeKey(chapter->Data->Title);
    }
    // The shown values are remembered along with the text, so that Update rewrites a label only
    // when its number differs.
    ShownFloors = DungeonBuilding->GetMissionIndex();
    CurrentRun->ChangeValues(ShownFloors);
    ShownSeconds = PlayfabManager::Instance().SecondsUntil(RefreshTime);
    ResetTime->ChangeValues(DungeonTimeLeft(RefreshTime));
    IsCountingDown = true;
    // Copies were taken and none is left alive, so the run can't go on. The restart question is
    // put at once, this time with the countdown line, since waiting for the reset is the other way
    // forward.
    if (DungeonBuilding->WasCloned() && !DungeonBuilding->HasAliveCharacters()) {
        const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
        PopupRoot::Instance().Open<DungeonRestartPopup>(
            {&DungeonRestartPopup::Setup, keys.DungeonPopupCancelKey, GameData::Configuration().DungeonRestartCost,
             keys.DungeonPopupEndedDescriptionKey, keys.DungeonPopupNextDescriptionKey, true},
            false);
    }
    DungeonView->Init();
    // Positions count from 0, so position 0 is shown as 1.
    LeaderboardPositionText->SetText(
        std::to_string(LeaderboardsManager::Instance().GetPosition(LeaderboardTypes::Dungeon) + 1));
    RestartedDungeonListener = Bus::Subscribe<Events::DungeonRestarted>(
        *this, [this](const Events::DungeonRestarted&) { OnDungeonRestarted(); });
    // Off until a briefing opens; otherwise the ground would take taps with nothing to close.
    ShaftGround->SetEnabled(false);
    MissionInfoShowListener = Bus::Subscribe<Events::ShowMissionInfoUI>(
        *this, [this](const Events::ShowMissionInfoUI&) { OnMissionInfoShown(); });
    MissionInfoHideListener = Bus::Subscribe<Events::HideMissionInfoUI>(
        *this, [this](const Events::HideMissionInfoUI&) { OnMissionInfoHidden(); });
}

// Mirrored by OnMissionInfoHidden. A change made here needs its opposite there, or the run's panel
// stays put away after the briefing has gone.
void DungeonMissionsPopup::OnMissionInfoShown()
{
    LockOnMissionInfoPopup->SetLocked(true);
    ShaftGround->SetEnabled(true);
}

void DungeonMissionsPopup::OnMissionInfoHidden()
{
    LockOnMissionInfoPopup->SetLocked(false);
    ShaftGround->SetEnabled(false);
    // The guide holds the shaft still while it points at the first floor.
    DungeonView->Scroll->SetScrolls(Axis::Vertical, true);
}

// The base update runs even after the countdown has stopped; the popup's own checks do not.
void DungeonMissionsPopup::Update()
{
    BasePopupUI::Update();
    if (!IsCountingDown) {
        return;
    }
    // Polled because a loot floor is claimed by its marker, which tells the list but not this
    // popup.
    if (const int floors = DungeonBuilding->GetMissionIndex(); floors != ShownFloors) {
        ShownFloors = floors;
        CurrentRun->ChangeValues(floors);
    }
    if (const long long seconds = PlayfabManager::Instance().SecondsUntil(RefreshTime); seconds != ShownSeconds) {
        ShownSeconds = seconds;
        ResetTime->ChangeValues(DungeonTimeLeft(RefreshTime));
    }
    // A different seed means that the floors on show belong to a run that is over.
    if (Base::DungeonBuilding::GetGenerationSeed() != ActiveSeed) {
        Reopen();
    }
}

// Reached from Update on a new seed and from the DungeonRestarted event. Both may happen for one
// restart, so the first two lines disarm both routes before anything is closed, and the popup
// can't be replaced twice.
void DungeonMissionsPopup::Reopen()
{
    IsCountingDown = false;
    RestartedDungeonListener = {};
    // What stands above the floors (a floor's briefing, the party screen it opened) belongs to the run that has gone,
    // and would outlive the floors beneath it.
    PopupRoot& popups = PopupRoot::Instance();
    // Pops one popup at a time until this one is on top. With a briefing and a party screen above
    // it, that takes two pops. The loop also ends if this popup is no longer on the stack, or if
    // PopCurrent reports failure, which would otherwise repeat for ever.
    while (popups.Contains(*this) && popups.TryGetActivePopupOfType<DungeonMissionsPopup>() != this &&
           popups.PopCurrent()) {
    }
    Close();
    Open();
}

void DungeonMissionsPopup::OnDungeonRestarted()
{
    Reopen();
}

// Only asks the question; paying and restarting happen in DungeonRestartPopup. The empty string is
// the time key, which leaves out the countdown line that Init's version of this question shows.
void DungeonMissionsPopup::Restart()
{
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    PopupRoot::Instance().Open<DungeonRestartPopup>({&DungeonRestartPopup::Setup, keys.DungeonPopupCancelKey,
                                                     GameData::Configuration().DungeonRestartCost,
                                                     keys.DungeonPopupRestartDescriptionKey, std::string(), true},
                                                    false);
}

void DungeonMissionsPopup::InfoButtonPressed()
{
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    InfoPopup::Create(keys.DungeonInfoTitleKey, keys.DungeonInfoDescriptionKey);
}

void DungeonMissionsPopup::ShowLeaderboard()
{
    PopupRoot::Instance().Open<DungeonLeaderboardPopup>(
        {&DungeonLeaderboardPopup::SetLeaderboard, LeaderboardTypes::Dungeon}, false);
}

// Looks for a briefing among the open popups and does nothing if there is none, so a late tap does
// no harm.
void DungeonMissionsPopup::HideMissionBriefing()
{
    if (auto* briefing = PopupRoot::Instance().TryGetPopupOfType<MissionBriefing>()) {
        briefing->Close();
    }
}

SceneObject* DungeonMissionsPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    return DungeonView ? DungeonView->GetObjectForTutorial(stepID, highlightID) : nullptr;
}

} // namespace Qel::UI
