/*
 * Shows one chapter's missions on a map and keeps the chapter strip, the mode switch, the progress
 * texts and an event's countdown in step with it. Nearly every change of chapter or mode ends in
 * InitializeChapterData, which sets ChapterRef, readies the map and then refreshes the texts, the
 * switch and the strip's buttons from it. Strip buttons don't call the popup: they publish
 * UIChapterSelected, which it subscribes to, while the switch calls SwitchDifficulty directly.
 * Changes to the shown chapter arrive as ChapterUpdated messages and are gathered into one refresh
 * on the next frame. The player's choice of mode lives on the normal chapter, so it outlasts the
 * popup's own state.
 */
#include "game/missions/screens/missions_popup.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/events/liveops_events.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/event_rewards.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/chapter_requirements.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using Missions::Chapter;
using Missions::Mission;

void MissionsPopup::Open(std::shared_ptr<Chapter> chapter)
{
    if (!chapter) {
        return;
    }
    // The callback captures nothing and is handed the chapter as its argument. Passing false lets
    // the chosen mode decide, so a normal chapter may open as its hard twin.
    PopupRoot::Instance().Open<MissionsPopup>({[](MissionsPopup& popup, std::shared_ptr<Chapter> shown) {
                                                   popup.Initialize(std::move(shown), nullptr, false);
                                               },
                                               std::move(chapter)},
                                              true);
}

namespace {

/// The chapter in the mode to show: its hard twin where the player chose hard mode and it can be played.
std::shared_ptr<Chapter> InChosenMode(const std::shared_ptr<Chapter>& chapter)
{
    // The flag is read from the chapter passed in, and SwitchDifficulty writes it on the normal
    // one. The player's choice is therefore found only when the normal chapter is given.
    return chapter->IsHardModeSelectedInUI && chapter->IsHardModeOpen() ? chapter->GetAlternativeChapter() : chapter;
}

} // namespace

void MissionsPopup::Initialize(std::shared_ptr<Chapter> chapter, std::shared_ptr<Mission> targetMission,
                               bool ignoreHardModeCheck)
{
    // This comes first because the strip built below compares its chapters with ChapterRef and
    // dereferences it.
    InitializeChapterData(ignoreHardModeCheck ? chapter : InChosenMode(chapter), targetMission);
    // Both are hidden whatever the type, so that a popup initialised again for another chapter
    // doesn't keep them from an event. StartEventCountdown turns the timer back on.
    RewardsRoot->SetActive(false);
    EndTimer->SetActive(false);
    if (chapter->GetType() == GameData::ChapterType::Normal) {
        InitializeChapterSelector();
    } else {
        chapterSelectorRoot->SetActive(false);
    }
    if (chapter->GetType() == GameData::ChapterType::TimedEvent) {
        // Dropping the old subscription first keeps a popup that is initialised twice from hearing
        // the same message twice.
        eventChangedSubscription.Dispose();
        eventChangedSubscription = Bus::Subscribe<Events::OnEventChanged>(*this, &MissionsPopup::OnEventChanged);
        StartEventCountdown();
        SpawnEventRewards(*RewardsRoot, *this, SpawnedRewards);
    }
    Bus::Publish(Events::ShowMissionSelectUI{});
}

void MissionsPopup::StartEventCountdown()
{
    ResetTimeListener.Dispose();
    const auto& event = GameData::Tables().TimedEventData.Data;
    // Without event data the timer stays hidden, as Initialize left it.
    if (!event) {
        return;
    }
    EndTimer->SetActive(true);
    EventEndTime = event->EndDate;
    // CountDownEvent skips a value equal to the one last shown. It gets past its own check only
    // with 1 second or more left, so 0 never matches and the first call always writes the text.
    ShownSeconds = 0;
    // An event already over shows no time at all rather than a bare text: zero, until the change of events takes the
    // player back to the gallery.
    if (PlayfabManager::Instance().SecondsUntil(EventEndTime) < 1) {
        endTimerText->ChangeValues(
            StringFormat::TimeSpanFormatted{TimeSpan::Zero(), true, true, StringFormat::AllUnits}.ToString());
        return;
    }
    // Called once by hand so that the text is right at once, without waiting for the first frame's
    // tick.
    CountDownEvent();
    ResetTimeListener = Timer::EveryFrame(*this, &MissionsPopup::CountDownEvent);
}

void MissionsPopup::CountDownEvent()
{
    const long long remaining = PlayfabManager::Instance().SecondsUntil(EventEndTime);
    if (remaining < 1) {
        // The text keeps its last value.
        ResetTimeListener.Dispose();
        return;
    }
    // This runs every frame, but the text is rebuilt only when the whole second changes: at 60
    // frames a second, a remaining time of 90 is formatted once and skipped for the other frames
    // of that second.
    if (remaining == ShownSeconds) {
        return;
    }
    ShownSeconds = remaining;
    endTimerText->ChangeValues(StringFormat::TimeSpanFormatted{TimeSpan::FromSeconds(static_cast<double>(remaining)),
                                                               true, true, StringFormat::AllUnits}
                                   .ToString());
}

void MissionsPopup::OnEventChanged()
{
    // Clearing has to come before opening, or the gallery would be cleared along with the rest.
    PopupRoot::Instance().Clear();
    PopupRoot::Instance().Open<ChaptersUI>({}, true);
}

// Builds the strip anew from the mission manager's chapters. It needs ChapterRef to be set, both
// to mark the chosen button and to give every button the shown mode.
void MissionsPopup::InitializeChapterSelector()
{
    chapterSelectorRoot->SetActive(true);
    for (const Ref<ChapterSelectorWidget>& widget : ChapterSelectionWidgets) {
        widget->GetObject().DestroyAtOnce();
    }
    ChapterSelectionWidgets.clear();
    // The old selection pointed at a button that has just been destroyed.
    currentSelection = {};
    // Counts only the chapters that get a button: with a normal chapter, an event and another
    // normal chapter in the map, the buttons read 1 and 2.
    int order = 1;
    for (const auto& [id, each] : Missions::MissionManager::Instance().Chapters) {
        if (each->GetType() != GameData::ChapterType::Normal) {
            continue;
        }
        // The strip's entry may be either twin of the shown chapter, so its button stays marked
        // when the other mode is on the map.
        const bool selected = each == ChapterRef || each == ChapterRef->GetAlternativeChapter();
        const Ref<ChapterSelectorWidget> widget =
            Template<ChapterSelectorWidget>::Own().Instantiate(*chapterWidgetRoot);
        widget->GetObject().SetName("Chapter" + std::to_string(order));
        widget->Init(order, each, selected, ChapterRef->IsHardMode);
        ChapterSelectionWidgets.push_back(widget);
        if (selected) {
            currentSelection = widget;
        }
        ++order;
    }
    chapterWidgetStatusSubscription.Dispose();
    chapterWidgetStatusSubscription = Bus::Subscribe<Events::UIChapterSelected>(
        *this, [this](const Events::UIChapterSelected& message) { SelectedChapterChanged(message); });
    chapterStateSubscription.Dispose();
    chapterStateSubscription = Bus::Subscribe<Events::ChapterUpdated>(
        *this, [this](const Events::ChapterUpdated& message) { CurrentChapterUpdated(message); });
}

void MissionsPopup::SelectedChapterChanged(const Events::UIChapterSelected& message)
{
    if (!message.Widget) {
        return;
    }
    // The tapped button has already marked itself as chosen in Select, so only the previous one is
    // changed here. The comparison keeps a message from the current button from deselecting it.
    if (currentSelection && currentSelection != message.Widget) {
        currentSelection->Deselect();
    }
    currentSelection = message.Widget;
    InitializeChapterData(InChosenMode(currentSelection->AssociatedChapter()), nullptr);
}

void MissionsPopup::SwitchDifficulty()
{
    const std::shared_ptr<Chapter> other = ChapterRef->GetAlternativeChapter();
    // A hard mode that cannot be played yet is not shown; the switch says why.
    if (!other || (!ChapterRef->IsHardMode && !ChapterRef->IsHardModeOpen())) {
        return;
    }
    // The choice is kept on the normal chapter.
    Chapter& normal = ChapterRef->IsHardMode ? *other : *ChapterRef;
    // Must be written before InitializeChapterData, which replaces ChapterRef. With the normal
    // mode shown, IsHardMode is false and the flag becomes true; with the hard mode shown, it
    // becomes false.
    normal.IsHardModeSelectedInUI = !ChapterRef->IsHardMode;
    InitializeChapterData(other, nullptr);
}

// A null targetMission names no particular mission and leaves the pick to the map. The chapter
// itself must not be null.
void MissionsPopup::InitializeChapterData(std::shared_ptr<Chapter> chapter,
                                          const std::shared_ptr<Mission>& targetMission, bool opensBriefing)
{
    ChapterRef = std::move(chapter);
    if (!ChapterRef->IsHardMode && !ChapterRef->WasInspected()) {
        ChapterRef->SetWasInspected(true);
    }
    InitializeVisualization(ChapterRef, targetMission, opensBriefing);
    const int missionCount = static_cast<int>(ChapterRef->Missions.size());
    chapterTitle->ChangeKey(ChapterRef->Data->Title);
    chapterProgressLabel->ChangeKeyAndValues("missions.progress", ChapterRef->CompletedMissionCount(), missionCount);
    // Each mission counts for three stars, so a chapter of 10 missions is measured against 30.
    chapterStarProgressLabel->ChangeKeyAndValues("missions.progress", ChapterRef->GetStarCount(), missionCount * 3);
    // The switch is offered once a story chapter is finished, and always on its hard mode.
    const bool offersSwitch = ChapterRef->GetAlternativeChapter() &&
                              (ChapterRef->IsCompleted() || ChapterRef->IsHardMode) &&
                              ChapterRef->GetType() != GameData::ChapterType::TimedEvent;
    Dropdown->GetObject().SetActive(offersSwitch);
    if (offersSwitch) {
        // The hard mode is never shut off from going back to normal. Reasons are gathered only for
        // a hard mode that isn't open yet, and an empty list tells the dropdown that the other
        // mode can be picked.
        const bool shut = !ChapterRef->IsHardMode && !ChapterRef->IsHardModeOpen();
        Dropdown->Init(ChapterRef->IsHardMode, *this,
                       shut ? DescribeLock(*ChapterRef->GetAlternativeChapter())
                            : ChapterDifficultyDropdown::Reasons{});
    }
    if (TitleText) {
        TitleText->SetColor(ChapterRef->IsHardMode ? HardModeColour : DefaultColour);
    }
    for (const Ref<ChapterSelectorWidget>& widget : ChapterSelectionWidgets) {
        // The mode goes in before the refresh, which picks the button's colours and status icon by
        // it. While Initialize runs, this loop meets only buttons of an earlier strip, and new
        // ones get the mode from their Init.
        widget->SetHardMode(ChapterRef->IsHardMode);
        widget->RefreshState();
    }
}

void MissionsPopup::InitializeVisualization(const std::shared_ptr<Chapter>& chapter,
                                            const std::shared_ptr<Mission>& targetMission, bool opensBriefing)
{
    const std::string address = chapter->Data->GetChapterUIMap(chapter->IsHardMode);
    // A map is kept as long as the address matches, so two chapters or modes that share an address
    // reuse one object and only have it initialised again.
    if (!loadedVisualization || loadedVisualization->PrefabKey != address) {
        if (loadedVisualization) {
            loadedVisualization->GetObject().DestroyAtOnce();
        }
        loadedVisualization = ChapterMapTemplate(address).Instantiate(ContentRoot->GetObject());
    }
    InitializeVisuals(chapter, *loadedVisualization, targetMission, opensBriefing);
}

void MissionsPopup::InitializeVisuals(const std::shared_ptr<Chapter>& chapter, ChapterVisualization& map,
                                      const std::shared_ptr<Mission>& targetMission, bool opensBriefing)
{
    map.Initialize(chapter, widgetPrefab, map.PrefabKey, ContentRect, MissionFocusTarget);
    map.InitializeContentRect(*ContentRoot);
    if (opensBriefing) {
        map.OpenInitialMission(targetMission);
    }
}

void MissionsPopup::CurrentChapterUpdated(const Events::ChapterUpdated& message)
{
    // A mission may open one in another chapter and announce that first: only the shown chapter's messages count.
    if (message.Chapter != ChapterRef || chapterRefreshDelaySubscription.IsActive()) {
        return;
    }
    // Several updates within one frame lead to a single refresh, since the pending subscription
    // turns the later ones away.
    chapterRefreshDelaySubscription = Timer::NextFrame(*this, [this] {
        // Cleared before the refresh, so that an update raised during it can schedule another and
        // IsRefreshPending no longer reports this one.
        chapterRefreshDelaySubscription = {};
        RefreshShownChapter();
    });
}

void MissionsPopup::RefreshShownChapter()
{
    // A hard chapter is kept as it is, because the choice is stored on its normal twin.
    std::shared_ptr<Chapter> next = ChapterRef->IsHardMode ? ChapterRef : InChosenMode(ChapterRef);
    // What the change brought may have opened over the map, such as the chest of a loot mission or a level reached:
    // the next mission's briefing would hide it, and waits for the player's tap.
    const PopupRoot& popups = PopupRoot::Instance();
    // The map counts as uncovered when this popup is on top, or when a briefing is, which may then
    // move on to the next mission. Any other popup on top, or one still opening, holds the
    // briefing back.
    const bool isCovered = popups.IsAnyOpening() || (popups.TryGetActivePopupOfType<MissionsPopup>() != this &&
                                                     !popups.TryGetActivePopupOfType<MissionBriefing>());
    InitializeChapterData(std::move(next), nullptr, !isCovered);
}

void ChapterSelectorWidget::Init(int order, std::shared_ptr<Missions::Chapter> chapter, bool isSelected,
                                 bool isHardMode)
{
    orderLabel->SetText(std::to_string(order));
    Chapter = std::move(chapter);
    // The mode and the chapter are stored before the two calls below, which read the colours and
    // the status from them.
    IsHardMode = isHardMode;
    SetSelected(isSelected);
    InitializeChapterState(*Chapter);
}

void ChapterSelectorWidget::InitializeChapterState(const Missions::Chapter& chapter)
{
    // Repeats the current selection only to repaint the button, whose mode may have changed since.
    SetSelected(Selected);
    Locked = !chapter.IsUnlocked();
    // The first match wins: a locked chapter shows the lock in either mode, an unlocked but
    // unfinished one shows the fight icon, and the mode matters only for a finished one.
    const std::string& status = Locked                   ? lockedIcon
                                : !chapter.IsCompleted() ? activeIcon
                                : IsHardMode             ? HardModeIcon
                                                         : completedIcon;
    LoadInto(*statusIcon, status);
}

void ChapterSelectorWidget::RefreshState()
{
    if (Chapter) {
        InitializeChapterState(*Chapter);
    }
}

void ChapterSelectorWidget::SetSelected(bool selected)
{
    Selected = selected;
    backgroundController->UnlockedColor = IsHardMode ? SelectedHardModeBackground : SelectedRegularBackground;
    backgroundController->LockedColor = IsHardMode ? HardModeBackground : RegularBackground;
    TextColour->LockedColor = IsHardMode ? HardModeColour : DefaultColour;
    // Locked here means not chosen, and has nothing to do with the Locked field. The colours are
    // set above first, so that this call has the right ones to apply.
    backgroundController->SetLocked(!Selected);
    TextColour->SetLocked(!Selected);
}

void ChapterSelectorWidget::Select()
{
    if (Locked) {
        AudioManager::Instance().PlaySfx(SfxType::InactiveButtonClicked);
        return;
    }
    if (Selected) {
        return;
    }
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    // Has to precede the message: the popup answers it by refreshing the strip, which repaints
    // each button from its Selected field.
    SetSelected(true);
    Bus::Publish(Events::UIChapterSelected{*this});
}

void ChapterSelectorWidget::Deselect()
{
    SetSelected(false);
}

void ChapterDifficultyDropdown::Init(bool isHardMode, MissionsPopup& popup, Reasons whyNot)
{
    Popup = popup;
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    ActiveText->ChangeKey(isHardMode ? keys.HardChapterDifficultyKey : keys.NormalChapterDifficultyKey);
    OptionText->ChangeKey(isHardMode ? keys.NormalChapterDifficultyKey : keys.HardChapterDifficultyKey);
    // Read before the reasons are moved into the text below.
    const bool shut = !whyNot.empty();
    OptionButton->SetInteractable(!shut);
    OptionLock->SetActive(shut);
    WhyNot->GetObject().SetActive(shut);
    if (shut) {
        WhyNot->SetKeysAndValues(std::move(whyNot));
    }
    // SwitchDifficulty leads back here, so the list is shut and the arrow reset whenever the shown
    // mode changes.
    Close();
}

void ChapterDifficultyDropdown::ShowOptions()
{
    // A second tap while the options are open closes them.
    if (SelectionArea->IsActive()) {
        Close();
        return;
    }
    Arrow->SetLocalRotation(-90);
    SelectionArea->SetActive(true);
}

void ChapterDifficultyDropdown::Close()
{
    Arrow->SetLocalRotation(0);
    SelectionArea->SetActive(false);
}

void ChapterDifficultyDropdown::SelectOption()
{
    Close();
    // There is no popup to tell until Init has run.
    if (Popup) {
        Popup->SwitchDifficulty();
    }
}

void MissionsPopup::Update()
{
    BasePopupUI::Update();
    const bool briefed = PopupRoot::Instance().TryGetPopupOfType<MissionBriefing>() != nullptr;
    // Equality means the bars are in the wrong state: shown with a briefing open, or hidden
    // without one. In the other two cases nothing is touched.
    if (Bars->IsActive() == briefed) {
        Bars->SetActive(!briefed);
    }
    MapGround->SetEnabled(briefed);
}

void MissionsPopup::HideMissionBriefing()
{
    if (auto* briefing = PopupRoot::Instance().TryGetPopupOfType<MissionBriefing>()) {
        briefing->Close();
    }
}

SceneObject* MissionsPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    // Until a map has been made there is nothing to point at, and the result is null.
    return loadedVisualization ? loadedVisualization->GetObjectForTutorial(stepID, highlightID) : nullptr;
}

} // namespace Qel::UI
