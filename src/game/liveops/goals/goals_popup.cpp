/*
 * Runs the goals screen: it lists the player's goals, keeps one of them selected, and turns taps
 * into claims, shortcuts and a reset of the dailies paid for with a rewarded ad. The tabs
 * controller builds the entries from GoalsManager's saved data, sorts them, and after a sort or a
 * tab change hands the popup the first visible one. The popup holds the selection and fills the
 * info box from it, while an entry with a goal redraws itself through the goal's OnGoalUpdated.
 * The controller needs its Popup before Initialize, because spawning ends in a sort and a tab
 * change that both call back into it. A new daily set arrives over the Bus and rebuilds the whole
 * list.
 */
#include "game/liveops/goals/goals_popup.h"

#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/aggregated_goal_reward_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <string>

namespace Qel::UI {

using Goals::GoalsManager;

// An entry

void GoalEntryUI::Setup(std::shared_ptr<Goals::Goal> goal, GoalsCategory category, GoalsPopup& popup)
{
    goalsPopup = &popup;
    // Read from the parameter here, because the move below leaves it null.
    isAllDailiesGoal = goal->GoalData->ConditionType == GameData::GoalConditionType::CompleteAll;
    AllDailiesIcon->SetActive(isAllDailiesGoal);
    AssignedGoal = std::move(goal);
    Category = category;
    Title->ChangeKeyAndValues(AssignedGoal->GoalData->Title, AssignedGoal->GetValuesForText());
    GetObject().SetName(AssignedGoal->GoalData->Title);
    OnGoalStateChanged();
    // OnEnabled subscribes too. Whichever comes first wins, since Subscribe does nothing while a
    // listener is active.
    Subscribe();
}

// For a claimed goal that is no longer active. AssignedGoal stays null, so OnEnabled, Subscribe
// and OnGoalStateChanged have no effect, and the look set here is not redrawn from a goal.
void GoalEntryUI::Setup(const GameData::GoalData& claimed, GoalsCategory category, GoalsPopup& popup)
{
    goalsPopup = &popup;
    Category = category;
    AllDailiesIcon->SetActive(false);
    Title->ChangeKey(claimed.Title);
    GetObject().SetName(claimed.Title);
    ProgressText->SetText("");
    ProgressBarFill->SetFillAmount(1);
    SetClaimed();
    // SetClaimed leaves this marker alone, so it has to be switched off separately.
    Notification->SetActive(false);
}

void GoalEntryUI::OnEnabled()
{
    // The goal may have changed while the list was hidden, as under the celebration of a level that its claim reached.
    if (AssignedGoal) {
        OnGoalStateChanged();
    }
    Subscribe();
}

void GoalEntryUI::OnDisabled()
{
    // Updates are missed from here on, which is why OnEnabled redraws before it subscribes again.
    GoalUpdatedListener.Dispose();
}

void GoalEntryUI::Subscribe()
{
    if (AssignedGoal && !GoalUpdatedListener.IsActive()) {
        GoalUpdatedListener = AssignedGoal->OnGoalUpdated.Subscribe(*this, &GoalEntryUI::OnGoalStateChanged);
    }
}

void GoalEntryUI::OnGoalStateChanged()
{
    // Covers entries built from a bare record, and an update that arrives while the object is
    // being torn down.
    if (!AssignedGoal || GetObject().IsBeingDestroyed()) {
        return;
    }
    const Goals::Goal& goal = *AssignedGoal;
    if (!goal.IsCompleted()) {
        SetInProgress();
    } else if (goal.IsClaimed) {
        SetClaimed();
    } else {
        SetCompleted();
    }
    // With 3 of 4 the text reads "3/4" and the bar fills to 0.75. Without the casts the integer
    // division would give 0 until the target is met.
    ProgressText->SetText(std::to_string(goal.GetCurrentValue()) + "/" + std::to_string(goal.GoalValue));
    // A target of 0 is met from the start.
    ProgressBarFill->SetFillAmount(
        goal.GoalValue > 0 ? static_cast<float>(goal.GetCurrentValue()) / static_cast<float>(goal.GoalValue) : 1.0f);
    Notification->SetActive(goal.ShouldShowNotification());
}

// This and the next two methods set the same widgets in full, so an entry may come to any of the
// states without traces of the one before.
void GoalEntryUI::SetInProgress()
{
    Background->SetColor(IsSelected ? BackgroundSelected : RestingBackground());
    ProgressBarFill->Effect = ProgressBarFillNormal;
    CheckMarkCompleted->SetActive(false);
    CheckMarkClaimed->SetActive(false);
    ProgressBar->SetActive(true);
    TitleText->SetColor(TitleColorNormal);
    GoalButton->SetInteractable(true);
    CompletedFrame->SetActive(false);
    StopCompletedAnimation();
}

void GoalEntryUI::SetCompleted()
{
    Background->SetColor(IsSelected ? BackgroundSelected : RestingBackground());
    ProgressBarFill->Effect = ProgressBarFillNormal;
    CheckMarkCompleted->SetActive(true);
    CheckMarkClaimed->SetActive(false);
    ProgressBar->SetActive(false);
    TitleText->SetColor(TitleColorNormal);
    GoalButton->SetInteractable(true);
    CompletedFrame->SetActive(true);
    StartCompletedAnimation();
}

void GoalEntryUI::SetClaimed()
{
    // Ignores IsSelected, unlike the other two states: a goal claimed while selected loses its
    // highlight at once, before the selection moves on.
    Background->SetColor(BackgroundNormal);
    ProgressBarFill->Effect = ProgressBarFillDisabled;
    CheckMarkCompleted->SetActive(false);
    CheckMarkClaimed->SetActive(true);
    ProgressBar->SetActive(false);
    TitleText->SetColor(TitleColorClaimed);
    GoalButton->SetInteractable(false);
    CompletedFrame->SetActive(false);
    AllDailiesIcon->SetActive(false);
    StopCompletedAnimation();
}

void GoalEntryUI::StartCompletedAnimation()
{
    // A goal that moves on while it waits keeps the pulse that it has.
    if (frameFadeSequence.IsActive()) {
        return;
    }
    // Puts alpha and scale back to their resting values, so that the tweens below start from a
    // known look.
    StopCompletedAnimation();
    const float halfFade = FrameFadeDuration * 0.5f;
    const float halfPulse = CheckMarkScaleDuration * 0.5f;
    SceneObject& check = *CheckMarkCompleted;
    // Append runs the two frame fades one after the other, and Insert places the check mark's
    // tweens at fixed times. With a fade duration of 1 and a check mark duration of 0.4, the frame
    // fades out until 0.5 and back until 1. The mark then grows and brightens until 1.2, and
    // shrinks and dims until 1.4.
    frameFadeSequence = Sequence(*this)
                            .Append(Tweens::Fade(*CompletedFrame, 0, halfFade))
                            .Append(Tweens::Fade(*CompletedFrame, 1, halfFade))
                            .Insert(FrameFadeDuration, Tweens::Scale(check, CheckMarkScale, halfPulse))
                            .Insert(FrameFadeDuration, Tweens::Fade(*CheckMarkBright, 1, halfPulse))
                            .Insert(FrameFadeDuration + halfPulse, Tweens::Scale(check, 1, halfPulse))
                            .Insert(FrameFadeDuration + halfPulse, Tweens::Fade(*CheckMarkBright, 0, halfPulse));
    // Loops without end, so the other two states have to stop it through StopCompletedAnimation.
    frameFadeSequence.SetEase(CheckMarkEase).SetDelay(DelayBetweenFades).SetLoops(Tween::Forever);
}

void GoalEntryUI::StopCompletedAnimation()
{
    // Killed first, since a running tween would overwrite the values below. They are needed
    // because the kill may catch the frame half faded or the mark half grown.
    frameFadeSequence.Kill();
    CompletedFrame->SetAlpha(1);
    CheckMarkCompleted->SetLocalScale(1);
    CheckMarkBright->SetAlpha(0);
}

// The colour of an entry that is not selected. The goal of completing all dailies loses its
// special colour once claimed.
Color GoalEntryUI::RestingBackground() const
{
    if (!AssignedGoal || AssignedGoal->IsClaimed) {
        return BackgroundNormal;
    }
    return isAllDailiesGoal ? BackgroundAllDailies : BackgroundNormal;
}

void GoalEntryUI::SetSelected()
{
    IsSelected = true;
    Background->SetColor(BackgroundSelected);
    if (AssignedGoal) {
        // Selecting a goal counts as having seen it, so the marker is worked out again right
        // after.
        AssignedGoal->SetNew(false);
        Notification->SetActive(AssignedGoal->ShouldShowNotification());
    }
}

void GoalEntryUI::Deselect()
{
    IsSelected = false;
    Background->SetColor(RestingBackground());
}

void GoalEntryUI::GoalClicked()
{
    // While a tutorial step shows, taps are ignored, so the selection that OnGoalsSorted made for
    // the step stays.
    if (goalsPopup && !TutorialOverlayUI::IsShowingAnyStep()) {
        goalsPopup->SelectGoal(this);
    }
}

// The tabs and the list

void GoalsTabsController::Initialize()
{
    // Keeps OnDailiesRefreshed from rebuilding a list that does not exist yet. SpawnGoals sets it
    // to true.
    IsInitialized.Set(false);
    FilteringTabsController::Initialize();
    SpawnGoals();
}

// Runs `setup` at once and does not keep it, so callers may capture loop variables by reference.
void GoalsTabsController::Spawn(const std::function<void(GoalEntryUI&)>& setup, bool active)
{
    Ref<GoalEntryUI> entry = Template<GoalEntryUI>::Own().Instantiate(SpawnRoot.Get());
    setup(*entry);
    entry->GetObject().SetActive(active);
    Items.push_back(entry);
}

void GoalsTabsController::SpawnGoals()
{
    // Drops the references without destroying the objects. OnDailiesRefreshed destroys them before
    // it calls this.
    Items.clear();
    GoalsManager& goals = GoalsManager::Instance();
    const auto& records = GameData::Tables().GoalData.Data;
    for (const auto& [id, count] : goals.GoalsData.GoalsCompleted) {
        const auto record = records.GetOr(id);
        // Ids without a record are skipped, and so are dailies, which also have entries in
        // GoalsCompleted. A lifetime goal that was claimed before but is active again appears
        // once, through the loop below.
        if (record && record->Type == GameData::GoalType::Main && !goals.TryGetActiveGoal(id)) {
            Spawn([&](GoalEntryUI& entry) { entry.Setup(*record, GoalsCategory::Lifetime, *Popup); }, false);
        }
    }
    for (const auto& goal : goals.GoalsData.ActiveGoals) {
        // Setup reads the record without a check, so a goal that has none must not reach it.
        if (!goal->GoalData) {
            continue;
        }
        switch (goal->GoalData->Type) {
        case GameData::GoalType::PlayerProfileUnlockable:
            break;
        case GameData::GoalType::Main:
            Spawn([&](GoalEntryUI& entry) { entry.Setup(goal, GoalsCategory::Lifetime, *Popup); }, false);
            break;
        // Any type not named above lands on the daily tab.
        default:
            Spawn([&](GoalEntryUI& entry) { entry.Setup(goal, GoalsCategory::Daily, *Popup); }, true);
            break;
        }
    }
    IsInitialized.Set(true);
    // Sorting selects the first active entry before SelectTab has run. That is why Spawn is told
    // to show the dailies and hide the lifetime goals.
    SortGoals();
    SelectTab(GoalsCategory::Daily, true);
}

// Changes the order of the scene objects and leaves Items as it was. Take A claimed, B in
// progress, C waiting for its claim and D the unfinished goal of all dailies, spawned in that
// order. A goes to the end, B to 0, C to 0 and so ahead of B, and D to 2; the last step moves D to
// 1, which gives C, D, B, A.
void GoalsTabsController::SortGoals()
{
    int placed = 0;
    int waiting = 0;
    Ref<GoalEntryUI> allDailies;
    const int count = static_cast<int>(Items.size());
    for (const Ref<GoalEntryUI>& entry : Items) {
        const auto& goal = entry->AssignedGoal;
        if (goal && !goal->IsClaimed && goal->IsCompleted()) {
            entry->GetObject().SetSiblingIndex(placed++);
        } else if (goal && !goal->IsClaimed) {
            // A waiting claim found later is inserted at `placed` and pushes these rows down by
            // one, so they keep their order among themselves.
            entry->GetObject().SetSiblingIndex(placed + waiting++);
            if (entry->IsAllDailiesGoal()) {
                allDailies = entry;
            }
        } else {
            entry->GetObject().SetSiblingIndex(count - 1);
        }
    }
    if (allDailies) {
        // Done after the loop, when the number of waiting claims is final.
        allDailies->GetObject().SetSiblingIndex(placed);
    }
    Popup->OnGoalsSorted(FirstActiveEntry().Get());
}

// Walks the children rather than Items, because the sorted order exists only there. Empty when the
// tab shows no entry.
Ref<GoalEntryUI> GoalsTabsController::FirstActiveEntry() const
{
    for (const auto& child : SpawnRoot->GetChildren()) {
        if (child->IsActive()) {
            if (GoalEntryUI* entry = child->GetComponent<GoalEntryUI>()) {
                return *entry;
            }
        }
    }
    return {};
}

void GoalsTabsController::OnTabSelected(TabUI<GoalsCategory>& tab)
{
    // Must come first: FirstActiveEntry below relies on the new tab's entries being the active
    // ones.
    FilteringTabsController::OnTabSelected(tab);
    ResetContentPosition();
    Popup->OnTabSelected(tab.TabType);
    Popup->OnGoalsSorted(FirstActiveEntry().Get());
}

void GoalsTabsController::OnDailiesRefreshed()
{
    if (!IsInitialized.Get()) {
        return;
    }
    // Done while the entries still exist, since SelectGoal calls Deselect on the old one. It also
    // hides the info box.
    Popup->SelectGoal(nullptr);
    for (const Ref<GoalEntryUI>& entry : Items) {
        entry->GetObject().Destroy();
    }
    Items.clear();
    // Ends on the daily tab, whichever tab was open before.
    SpawnGoals();
}

void GoalsTabsController::ResetContentPosition()
{
    if (Popup->ContentScroll) {
        Popup->ContentScroll->ScrollToStart();
    }
}

// The screen

void GoalsPopup::Open()
{
    PopupRoot::Instance().Open<GoalsPopup>({}, true);
}

void GoalsPopup::Init()
{
    BottomBarPopupUI::Init();
    // Nothing is selected yet, so this hides the box. Initialize may select an entry and show it
    // again.
    UpdateInfoBox();
    TabsController->Popup = *this;
    TabsController->Initialize();
    Bus::Subscribe<Events::OnDailyGoalsRefreshed>(*this, &GoalsPopup::OnDailiesRefreshed);
    Bus::Subscribe<Events::UpdateGoalsNotification>(*this, &GoalsPopup::CheckNotifications);
    // The subscription reports only later changes, so the first state is fetched by hand.
    CheckNotifications();
    UpdateResetButton();
}

void GoalsPopup::OnDestroyed()
{
    dailyResetTimer.Dispose();
}

SceneObject* GoalsPopup::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (stepID == "Goals_02") {
        return InfoBoxButton.Get();
    }
    if (stepID == "Goals_03") {
        // The tab that she speaks of, rather than the row that holds the one shown already.
        Ref<GoalsTabsController::Tab> lifetime;
        return TabsController->TabDictionary.TryGetValue(GoalsCategory::Lifetime, lifetime) ? &lifetime->GetObject()
                                                                                            : nullptr;
    }
    return nullptr;
}

void GoalsPopup::OnTabSelected(GoalsCategory category)
{
    // Stops the timer of the previous daily tab, so that selecting it again does not leave two
    // running.
    dailyResetTimer.Dispose();
    const bool daily = category == GoalsCategory::Daily;
    ResetTimer->SetActive(daily);
    if (daily) {
        dailyResetTimer = Timer::Every(*this, 1, &GoalsPopup::UpdateDailyResetTimer);
        // Fills in the text now instead of leaving it to the first tick.
        UpdateDailyResetTimer();
    }
    Bus::Publish(Events::GoalsTabOpened{category});
}

void GoalsPopup::UpdateDailyResetTimer()
{
    // The time left goes below 0 when a roll is overdue; -5 is shown as 0.
    const double left = std::max(0.0, GoalsManager::Instance().GetDailiesTimeLeft());
    ResetTimerText->ChangeValues(StringFormat::GetTime(TimeSpan::FromSeconds(left), true, false));
    // Asked again with each tick, as an ad may become available while the screen is open.
    UpdateResetButton();
}

void GoalsPopup::UpdateResetButton()
{
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    const bool allowed = Ads::AdManager::Instance().CanShowAd(Ads::AdCategory::Goals);
    ResetButtonText->ChangeKey(allowed ? keys.ResetAvailableLocalizationKey : keys.ResetUnavailableLocalizationKey);
    // Needs an ad at hand as well as permission, while the text goes by permission alone. The
    // button can therefore be disabled under the text that offers a reset.
    ResetButton->SetInteractable(allowed && Ads::FyberManager::IsRewardedAdAvailable());
}

void GoalsPopup::ResetDailiesClicked()
{
    Ads::FyberManager::ShowRewardedAd({*this,
                                       [this](bool rewarded) {
                                           if (rewarded) {
                                               // Reported before the roll, so that the button
                                               // update the roll sets off already takes this ad
                                               // into account.
                                               Ads::AdManager::Instance().AdShown(Ads::AdCategory::Goals);
                                               GoalsManager::Instance().RefreshDailies();
                                           }
                                           UpdateResetButton();
                                       }},
                                      {{.RewardType = "reset_goals", .RewardCurrency = "", .RewardAmount = 0}});
}

void GoalsPopup::OnDailiesRefreshed()
{
    TabsController->OnDailiesRefreshed();
    UpdateResetButton();
}

void GoalsPopup::CheckNotifications()
{
    bool daily = false;
    bool lifetime = false;
    GoalsManager::Instance().HasNewGoals(daily, lifetime);
    DailyNotification->SetActive(daily);
    LifetimeNotification->SetActive(lifetime);
}

void GoalsPopup::OnGoalsSorted(GoalEntryUI* firstEntry)
{
    // During this step the tutorial points at the info box button, so a completed daily is
    // selected to make it a claim button. If there is none, the selection stays as it is.
    if (TutorialOverlayUI::IsShowingStep("Goals_02")) {
        for (const Ref<GoalEntryUI>& entry : TabsController->Items) {
            if (entry->Category == GoalsCategory::Daily && entry->AssignedGoal && entry->AssignedGoal->IsCompleted()) {
                SelectGoal(entry.Get());
                return;
            }
        }
        return;
    }
    // Claimed entries sort last, so a claimed one in first place means that nothing in the tab is
    // left to select. The selection is then cleared, as it is for an empty tab.
    const bool selectable = firstEntry && firstEntry->AssignedGoal && !firstEntry->AssignedGoal->IsClaimed;
    SelectGoal(selectable ? firstEntry : nullptr);
}

void GoalsPopup::SelectGoal(GoalEntryUI* entry)
{
    // The info box is not redrawn for an entry that is already selected; call UpdateInfoBox for
    // that.
    if (entry == CurrentGoalSelected.Get()) {
        return;
    }
    if (CurrentGoalSelected) {
        CurrentGoalSelected->Deselect();
    }
    CurrentGoalSelected = entry ? Ref<GoalEntryUI>(*entry) : Ref<GoalEntryUI>();
    if (CurrentGoalSelected) {
        CurrentGoalSelected->SetSelected();
    }
    UpdateInfoBox();
}

void GoalsPopup::UpdateInfoBox()
{
    if (!CurrentGoalSelected || !CurrentGoalSelected->AssignedGoal) {
        InfoBox->SetActive(false);
        return;
    }
    const Goals::Goal& goal = *CurrentGoalSelected->AssignedGoal;
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    // These branches must match InfoBoxButtonClicked, which claims a completed goal and otherwise
    // follows the shortcut. Hiding the button keeps goals without a shortcut from getting there.
    if (goal.IsCompleted()) {
        InfoBoxButton->SetActive(true);
        ButtonText->ChangeKey(keys.ClaimTextKey);
    } else if (goal.HasShortcut()) {
        InfoBoxButton->SetActive(true);
        ButtonText->ChangeKey(keys.GoToTextKey);
    } else {
        InfoBoxButton->SetActive(false);
    }
    Description->ChangeKeyAndValues(goal.GoalData->Description, goal.GetValuesForText());
    ShowRewards();
    InfoBox->SetActive(true);
}

// Reuses the tiles of earlier goals. With three tiles spawned, a goal with two rewards fills the
// first two, and the second loop goes on from index 2 to hide the third; a goal with four spawns
// one more. Without reward data, all tiles are hidden.
void GoalsPopup::ShowRewards()
{
    std::size_t index = 0;
    const auto& rewards = CurrentGoalSelected->AssignedGoal->AggregatedRewardData;
    if (rewards) {
        for (; index < rewards->Rewards.size(); ++index) {
            if (index == SpawnedRewards.size()) {
                SpawnedRewards.push_back(Template<RewardItemUISmall>::Own().Instantiate(RewardsRoot.Get()));
            }
            RewardItemUISmall& tile = *SpawnedRewards[index];
            tile.SetActive(true);
            // A reward without a matching amount is shown with 0.
            const int amount = index < rewards->RewardAmounts.size() ? rewards->RewardAmounts[index] : 0;
            // The qualified name calls RewardItemUI's own version, even if the small tile declares
            // a Show itself.
            tile.RewardItemUI::Show(rewards->Rewards[index], this, amount);
        }
    }
    for (; index < SpawnedRewards.size(); ++index) {
        SpawnedRewards[index]->SetActive(false);
    }
}

void GoalsPopup::InfoBoxButtonClicked()
{
    if (!CurrentGoalSelected || !CurrentGoalSelected->AssignedGoal) {
        return;
    }
    // A copy of the pointer, because closing the popup or sorting after the claim can change the
    // selection while the goal is still in use.
    const std::shared_ptr<Goals::Goal> goal = CurrentGoalSelected->AssignedGoal;
    if (!goal->IsCompleted()) {
        // Closed first, so that this screen is already on its way out when the shortcut leads
        // elsewhere. Only the local `goal` is used afterwards.
        Close();
        goal->GoToShortcut();
        return;
    }
    if (goal->AggregatedRewardData && !goal->AggregatedRewardData->Rewards.empty()) {
        Audio::AudioManager::Instance().PlaySfx(goal->AggregatedRewardData->Rewards.front()->GetClaimSound());
    }
    // Switched off and on to restart the effect, which may still be active from the previous
    // claim.
    ClaimParticle->SetActive(false);
    ClaimParticle->SetActive(true);
    goal->ClaimGoal();
    // Moves the claimed entry to the end and passes the selection to the new first one.
    TabsController->SortGoals();
}

} // namespace Qel::UI
