// The list of the player's daily and lifetime goals: what each asks, how far it has come, and its claim.
#pragma once

#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/render/draw_list.h"
#include "foundation/observable.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/goals_category.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class PushButton;
class ScrollView;
class Text;
} // namespace Qel
namespace Qel::GameData {
struct GoalData;
}
namespace Qel::Goals {
class Goal;
}

namespace Qel::UI {

class GoalsPopup;
class RewardItemUISmall;

/// One goal in the list. A lifetime goal that was claimed long ago has a record but no goal.
class GoalEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Goals/GoalEntryUI";

    Ref<Text> ProgressText;
    Ref<PushButton> GoalButton;
    Ref<SceneObject> Notification;
    Ref<LocalizedText> Title;
    Ref<Text> TitleText;
    Color TitleColorNormal;
    Color TitleColorClaimed;
    /// While a goal waits for its claim, its frame fades out and back, and then its check mark swells and shines.
    Ref<Image> CompletedFrame;
    float FrameFadeDuration = 1;
    /// Before the first fade.
    float DelayBetweenFades = 0;
    Ref<Image> CheckMarkBright;
    float CheckMarkScaleDuration = 0;
    float CheckMarkScale = 1;
    Ease CheckMarkEase = Ease::Linear;
    Ref<Image> Background;
    Color BackgroundNormal;
    Color BackgroundSelected;
    Color BackgroundAllDailies;
    Ref<SceneObject> AllDailiesIcon;
    Ref<SceneObject> CheckMarkCompleted;
    Ref<SceneObject> CheckMarkClaimed;
    Ref<Image> ProgressBarFill;
    /// The bar's looks while the goal counts and once it is claimed.
    SpriteEffect ProgressBarFillNormal = SpriteEffect::None;
    SpriteEffect ProgressBarFillDisabled = SpriteEffect::Grey;
    Ref<SceneObject> ProgressBar;

    GoalsCategory Category = GoalsCategory::Daily;
    /// Null for a goal claimed before the screen opened.
    std::shared_ptr<Goals::Goal> AssignedGoal;

    void Setup(std::shared_ptr<Goals::Goal> goal, GoalsCategory category, GoalsPopup& popup);
    void Setup(const GameData::GoalData& claimed, GoalsCategory category, GoalsPopup& popup);

    void OnGoalStateChanged();
    void SetSelected();
    void Deselect();
    void GoalClicked();

    bool IsAllDailiesGoal() const { return isAllDailiesGoal; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetInProgress();
    void SetCompleted();
    void SetClaimed();
    void Subscribe();
    Color RestingBackground() const;
    void StartCompletedAnimation();
    void StopCompletedAnimation();

    GoalsPopup* goalsPopup = nullptr;
    bool isAllDailiesGoal = false;
    bool IsSelected = false;
    Subscription GoalUpdatedListener;
    Sequence frameFadeSequence;
};

class GoalsTabUI : public TabUI<GoalsCategory> {};

class GoalsTabsController : public FilteringTabsController<GoalsCategory, GoalEntryUI> {
public:
    Ref<GoalsPopup> Popup;
    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> ContentRoot;
    std::vector<Ref<GoalEntryUI>> Items;
    Observable<bool> IsInitialized;

    void Initialize() override;
    void SpawnGoals();
    /// Waiting claims first, then the goal of finishing every daily, then those in progress, then the claimed.
    void SortGoals();
    void OnDailiesRefreshed();
    void ResetContentPosition();

protected:
    std::vector<Ref<GoalEntryUI>> ItemsToFilter() const override { return Items; }
    bool IsApplicableToTab(const GoalEntryUI& item, const TabUI<GoalsCategory>& tab) const override
    {
        return item.Category == tab.TabType;
    }
    void OnTabSelected(TabUI<GoalsCategory>& tab) override;

private:
    void Spawn(const std::function<void(GoalEntryUI&)>& setup, bool active);
    Ref<GoalEntryUI> FirstActiveEntry() const;
};

class GoalsPopup : public BottomBarPopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Goals/GoalsPopup";

    Ref<GoalsTabsController> TabsController;
    Ref<ScrollView> ContentScroll;
    Ref<SceneObject> InfoBox;
    Ref<SceneObject> RewardsRoot;
    Ref<LocalizedText> Description;
    Ref<SceneObject> InfoBoxButton;
    Ref<LocalizedText> ButtonText;
    Ref<SceneObject> ClaimParticle;
    Ref<SceneObject> ResetTimer;
    /// One value, the time left.
    Ref<LocalizedText> ResetTimerText;
    Ref<PushButton> ResetButton;
    Ref<LocalizedText> ResetButtonText;
    Ref<SceneObject> DailyNotification;
    Ref<SceneObject> LifetimeNotification;

    /// Opens over the top popup, which it hides.
    static void Open();

    void Init() override;
    void OnDestroyed() override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    void SelectGoal(GoalEntryUI* entry);
    void UpdateInfoBox();
    void InfoBoxButtonClicked();
    void ResetDailiesClicked();
    void UpdateResetButton();
    void OnTabSelected(GoalsCategory category);
    void OnGoalsSorted(GoalEntryUI* firstEntry);
    void CheckNotifications();

    GoalEntryUI* GetSelectedGoal() const { return CurrentGoalSelected.Get(); }

private:
    void ShowRewards();
    void UpdateDailyResetTimer();
    void OnDailiesRefreshed();

    Ref<GoalEntryUI> CurrentGoalSelected;
    std::vector<Ref<RewardItemUISmall>> SpawnedRewards;
    Subscription dailyResetTimer;
};

Node BuildTemplate(GoalEntryUI& entry);
Node BuildTemplate(GoalsPopup& popup);

} // namespace Qel::UI
