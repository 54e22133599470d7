#include "journeys/playthrough.h"

#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/scene/scenes.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/clock.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/district.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/gamedata/chapter_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <fmt/format.h>

namespace Qel::Testing {
namespace {

/// How long a player looks at a screen before acting on it.
constexpr float Glance = 0.25f;
/// Taps on one step of the guide before the player gives up on it.
constexpr int MostTapsOnAStep = 12;
/// Fights for one mission before the player gives up on it.
constexpr int MostTriesOfAMission = 30;
/// Play without any progress before the player is stuck.
const TimeSpan MostIdlePlay = TimeSpan::FromMinutes(10);

bool InFight()
{
    return Scenes::Instance().IsLoaded("CombatScene");
}

bool InBase()
{
    return Scenes::Instance().IsLoaded("BaseScene") && !InFight();
}

} // namespace

TimeSpan Playthrough::Figures::Played() const
{
    return Clock::UtcNow() - Began;
}

void Playthrough::Begin()
{
    Tally.Began = Clock::UtcNow();
    Start();
    UntilBase();
}

bool Playthrough::IsWon(std::string_view mission)
{
    return Missions::MissionManager::Instance().GetMissionById(mission)->IsCompleted();
}

void Playthrough::Stuck(std::string_view why)
{
    throw Drive::DriveError(fmt::format("The player is stuck: {}\n{}", why, Drive::DescribeScreen()));
}

Vec2 Playthrough::WhereTheGuidePoints() const
{
    const Rect frame = Find("TutorialOverlay/Highlight/Cutout").RequireComponent<RectTransform>().GetScreenRect();
    // A highlight may frame a whole bar, whose middle is no control: one control in it after the other, as a person
    // tries them.
    std::vector<Vec2> within{frame.Center()};
    for (const Vec2 point : Drive::FindControlPoints()) {
        if (frame.Contains(point)) {
            within.push_back(point);
        }
    }
    return within[(StepTaps + within.size() - 1) % within.size()];
}

bool Playthrough::FollowTheGuide()
{
    const auto* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    if (!step) {
        return false;
    }
    const std::string id = step->GetStepID();
    if (!StepsSeen.contains(id)) {
        StepsSeen.insert(id);
        fmt::print("guide: {}\n", id);
        if (OnNewStep) {
            OnNewStep(id);
            return true;
        }
    }
    if (id != LastStep) {
        LastStep = id;
        StepTaps = 0;
    }
    if (CanTap("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
        return true;
    }
    Wait(Glance);
    if (!UI::TutorialOverlayUI::IsShowingStep(id)) {
        return true;
    }
    if (++StepTaps > MostTapsOnAStep) {
        Stuck(fmt::format("the guide's step {} goes on", id));
    }
    if (CanTap("TutorialOverlay/TapAnywhere")) {
        TapOn();
    } else if (IsShown("TutorialOverlay/Highlight/Cutout")) {
        const auto& done = step->GetData().CompleteConditions;
        const bool looksCloser = std::ranges::any_of(
            done, [](const auto& condition) { return condition.ConditionValue() == "Qel.UI.CombatantInfoUI"; });
        const Vec2 target = WhereTheGuidePoints();
        if (looksCloser) {
            PressAt(target);
            Wait(Drive::Player::LongHoldSeconds);
            Release();
        } else {
            TapAt(target);
        }
    } else if (const auto open = Drive::FindControlPoints(); !open.empty() && !InFight()) {
        // The guide raises its target above the tint, and lets nothing else be touched.
        TapAt(open.front());
    } else if (InFight()) {
        // A step that waits for the fight to go on.
        FightOn();
    }
    Wait(Glance);
    return true;
}

bool Playthrough::TryTap(std::string_view path)
{
    // What could be touched a moment ago may be covered by the time the finger comes down, as for a person.
    try {
        Tap(path);
        return true;
    } catch (const Drive::DriveError& error) {
        fmt::print("missed {}: {}\n", path, error.what());
        return false;
    }
}

void Playthrough::FightOn()
{
    if (IsShown("CombatantInfoUI")) {
        Back();
        Wait(Glance);
        return;
    }
    for (const char* control : {"SpeedControls/EnableAuto", "SpeedControls/EnableSpeedUp"}) {
        if (CanTap(control)) {
            TryTap(control);
        }
    }
    for (const char* control : {"WinScreen/Skip", "WinScreen/Next", "WinScreen/Claim", "RecoveryUI/GiveUp",
                                "PvPWinScreen/Next", "PvPLoseScreen/BackToBase"}) {
        if (CanTap(control)) {
            TryTap(control);
            Wait(Glance);
            return;
        }
    }
    if (CanTap("LoseScreen/BackToBase")) {
        ++Tally.Defeats;
        fmt::print("lost\n");
        TryTap("LoseScreen/BackToBase");
        return;
    }
    // The strongest move that is ready: one still cooling down shows as spent.
    for (const char* move : {"ActionBar/Ultimate", "ActionBar/Special", "ActionBar/Basic"}) {
        const std::string button = std::string(move) + "/Button";
        if (CanTap(button) && Find(move).RequireComponent<UI::CombatActionButtonUI>().IsUsable() &&
            !Find(move).RequireComponent<UI::CombatActionButtonUI>().IsLocked()) {
            TryTap(button);
            break;
        }
    }
    Wait(Glance);
}

bool Playthrough::CloseWhatCameUp()
{
    for (const char* control :
         {"PlayerLevelUpPopup/Continue", "HeroLeveledUpPopup/SkipAnimation", "HeroLeveledUpPopup/Continue",
          "LootboxOpenSequence/Skip", "LootboxOpenSequence/TapCatcher", "FirstWeekDailyRewardsPopup/Claim",
          "DailyRewardsPopup/Claim", "HeroRecoveringPopup/Hospital"}) {
        if (CanTap(control)) {
            fmt::print("close: {}\n", control);
            Tap(control);
            Wait(Glance);
            return true;
        }
    }
    // Between two steps about the heroes' gear the guide lets the player pick a hero by themselves.
    if (IsShown("HeroGalleryUI") && !IsShown("HeroPopup") && !Completed("ItemInfo") && CanTap("HeroList/roadronin")) {
        fmt::print("look at a hero\n");
        Tap("HeroList/roadronin");
        Wait(Glance);
        return true;
    }
    if (UI::PopupRoot::Instance().IsAnyShowing()) {
        fmt::print("back from a popup\n");
        Back();
        Wait(Glance);
        return true;
    }
    return false;
}

bool Playthrough::Answer()
{
    if (FollowTheGuide()) {
        return true;
    }
    if (CanTap("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
        return true;
    }
    if (InFight()) {
        FightOn();
        return true;
    }
    return false;
}

void Playthrough::PlayUntil(const std::function<bool()>& done, std::string_view what)
{
    const auto progress = [this] {
        return std::tuple(StepsSeen.size(), Missions::MissionManager::Instance().GetCompletedMissionsCount(),
                          Tally.Fights, Tally.Waited.Ticks());
    };
    auto before = progress();
    // Time played, not waited, since the last progress.
    const auto played = [this] { return Clock::UtcNow() - Tally.Waited; };
    DateTime since = played();
    while (!done()) {
        if (progress() != before) {
            before = progress();
            since = played();
        }
        if (played() - since > MostIdlePlay) {
            Stuck(fmt::format("{} does not come", what));
        }
        // A building on its way to a plot is put down before anything else.
        if (PlaceWhatWasChosen() || Answer()) {
            continue;
        }
        if (!InBase()) {
            Wait(Glance);
            continue;
        }
        if (CloseWhatCameUp()) {
            continue;
        }
        // A look at the base before setting out, in which the guide may have something to say.
        Wait(1);
        if (UI::TutorialOverlayUI::IsShowingAnyStep() || UI::PopupRoot::Instance().IsAnyShowing()) {
            continue;
        }
        Plan();
    }
}

std::string Playthrough::NextOfTheStory()
{
    const auto& missions = Missions::MissionManager::Instance();
    for (int number = 1;; ++number) {
        const auto chapter = missions.Chapters.GetOr(fmt::format("Chapter{}", number));
        if (!chapter) {
            return {};
        }
        if (const auto next = chapter->GetFirstIncompleteMission()) {
            return next->GetId();
        }
    }
}

void Playthrough::WinUpTo(std::string_view mission)
{
    PlayUntil([mission] { return IsWon(mission); }, fmt::format("the win of {}", mission));
}

void Playthrough::Plan()
{
    const std::string mission = NextOfTheStory();
    if (mission != Target) {
        Target = mission;
        TriesOfTarget = 0;
    }
    if (TriesOfTarget >= MostTriesOfAMission) {
        Stuck(fmt::format("{} cannot be won", mission));
    }
    if (PlaceWhatWasChosen() || CollectTheHarvest() || HealTheWounded()) {
        return;
    }
    CollectionsInARow = 0;
    if (TriesOfTarget > 0 && TrainAHero()) {
        return;
    }
    SetOutFor(mission);
}

bool Playthrough::PlaceWhatWasChosen()
{
    if (!IsShown("PlaceBuildingUI")) {
        return false;
    }
    // The plots that can take the building show as free.
    for (const auto& [id, district] : Base::DistrictManager::Instance().GetDistricts()) {
        for (const auto& slot : district->BuildingSlots->BuildingSlots) {
            if (slot->IsShownAvailable() && CanTap(slot->SaveId)) {
                fmt::print("place on {}\n", slot->SaveId);
                Tap(slot->SaveId);
                Wait(Glance);
                return true;
            }
        }
    }
    Stuck("no plot is free for the building");
}

bool Playthrough::IsEnabled(std::string_view path) const
{
    if (!CanTap(path)) {
        return false;
    }
    const auto* button = Find(path).GetComponent<PushButton>();
    return !button || button->IsInteractable();
}

bool Playthrough::HealTheWounded()
{
    if (!PartyIsHurt) {
        return false;
    }
    // The infirmary heals them while the player is away.
    PartyIsHurt = false;
    WaitAWhile(TimeSpan::FromMinutes(15));
    return true;
}

bool Playthrough::CollectTheHarvest()
{
    bool collected = false;
    for (SceneObject* bubble : Drive::FindAll("ClaimBubble")) {
        if (const auto point = Drive::Reach(*bubble).Point; point && Drive::IsShown(*bubble)) {
            TapAt(*point);
            Wait(Glance);
            collected = true;
        }
    }
    return collected && ++CollectionsInARow < 4;
}

bool Playthrough::TrainAHero()
{
    if (TrainedFor == TriesOfTarget || !CanTap("HeroTraining")) {
        return false;
    }
    TrainedFor = TriesOfTarget;
    fmt::print("train\n");
    Tap("HeroTraining");
    if (!CanTap("TrainingButton")) {
        Back();
        return false;
    }
    Tap("TrainingButton");
    Until("HeroTrainingUI");
    Wait(Glance);
    for (int place = 1; IsShown(fmt::format("Place{}", place)); ++place) {
        if (!CanTap(fmt::format("Place{}/Empty", place))) {
            continue;
        }
        Tap(fmt::format("Place{}/Empty", place));
        Until("HeroGalleryUI");
        Wait(Glance);
        // The weakest of the party first: the list shows the heroes that can train.
        auto heroes = Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty();
        std::ranges::sort(heroes, {}, [](const auto& hero) { return hero ? hero->GetLevel() : 1000; });
        for (const auto& hero : heroes) {
            if (hero && IsEnabled(fmt::format("HeroList/{}/Train", hero->Id))) {
                Tap(fmt::format("HeroList/{}/Train", hero->Id));
                Wait(Glance);
                break;
            }
        }
        break;
    }
    // Whatever offers itself for gems is declined; the player goes back to the base.
    for (int tries = 0; tries < 6 && UI::PopupRoot::Instance().IsAnyShowing(); ++tries) {
        Back();
        Wait(Glance);
    }
    return true;
}

void Playthrough::SetOutFor(std::string_view mission)
{
    if (!CanTap("ExpeditionButton")) {
        // The base is still coming in, or something stands over it.
        Wait(Glance);
        return;
    }
    const auto& missions = Missions::MissionManager::Instance();
    const auto chapter = missions.GetChapterByMissionID(mission);
    const auto at =
        std::ranges::find_if(chapter->Missions, [mission](const auto& each) { return each->GetId() == mission; });
    const std::string marker =
        fmt::format("MissionsPopup/Map/Content/Map/Markers/Marker{}", at - chapter->Missions.begin() + 1);
    fmt::print("set out for {}\n", mission);
    Tap("ExpeditionButton");
    Wait(1);
    const auto& popups = UI::PopupRoot::Instance();
    for (int tries = 0; tries < 40 && !InFight(); ++tries) {
        if (Answer()) {
            continue;
        }
        const auto* briefing = popups.TryGetPopupOfType<UI::MissionBriefing>();
        const auto* map = popups.TryGetPopupOfType<UI::MissionsPopup>();
        if (CanTap("PartySelectionPopup/StartFight") && !IsEnabled("PartySelectionPopup/StartFight")) {
            // Some of the party are still hurt: back to the base to let them heal.
            fmt::print("the party is hurt\n");
            PartyIsHurt = true;
            for (int back = 0; back < 6 && UI::PopupRoot::Instance().IsAnyShowing(); ++back) {
                Back();
                Wait(Glance);
            }
            return;
        }
        if (CanTap("PartySelectionPopup/StartFight")) {
            fmt::print("start the fight\n");
            Tap("PartySelectionPopup/StartFight");
            ++TriesOfTarget;
            ++Tally.Fights;
            ++Tally.FightsFor[std::string(mission)];
        } else if (IsWon(mission) && !IsWon(Target)) {
            // A chest on the map, claimed by its tap.
            return;
        } else if (briefing && briefing->GetMission()->GetId() == mission && CanTap("MissionBriefing/Start")) {
            Tap("MissionBriefing/Start");
        } else if (briefing && CanTap("MissionBriefing/CloseButton")) {
            Tap("MissionBriefing/CloseButton");
        } else if (map && map->GetChapter() == chapter && CanTap(marker)) {
            Tap(marker);
        } else if (CanTap("ChaptersUI/Chapter_" + chapter->Data->Id)) {
            Tap("ChaptersUI/Chapter_" + chapter->Data->Id);
        } else {
            Wait(Glance);
        }
        Wait(Glance);
    }
}

void Playthrough::WaitAWhile(TimeSpan span)
{
    Tally.Waited += span;
    Skip(span);
}

} // namespace Qel::Testing
