// The goals as a player meets them: earned by playing, claimed on their screen, and followed to where they are played.
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_popup.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

namespace Qel {
namespace {

class GoalsJourney : public Journey {
protected:
    static UI::GoalsPopup& Screen()
    {
        auto* popup = UI::PopupRoot::Instance().TryGetPopupOfType<UI::GoalsPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    void OpenGoals()
    {
        Tap("GoalsButton");
        Until("GoalsPopup/InfoBox");
    }
};

TEST_F(GoalsJourney, AGoalEarnedByPlayingLeadsTheListIsClaimedThereAndAnotherLeadsToItsPlace)
{
    StartFrom("established", R"({"Ints": {"Food": 100, "Materials": 100}})");
    Until("BuildButton");
    Skip(1h);
    Wait(1);
    while (CanTap("ClaimBubble")) {
        Tap("ClaimBubble");
        Wait(1);
    }
    OpenGoals();
    UI::GoalEntryUI* food = Screen().GetSelectedGoal();
    ASSERT_TRUE(food && food->AssignedGoal);
    EXPECT_EQ(food->GetObject().GetName(), "goal.daily_food.title") << "the goal just earned leads and is chosen";
    for (const auto& entry : Screen().TabsController->Items) {
        if (entry->GetObject().IsActive()) {
            EXPECT_GE(entry->GetObject().GetSiblingIndex(), food->GetObject().GetSiblingIndex());
        }
    }
    EXPECT_EQ(TextOf("GoalsPopup/InfoButton/Label"), "Claim");
    Wait(0.5f);
    Shot("goals_earned");

    const std::shared_ptr<Goals::Goal> goal = food->AssignedGoal;
    Tap("GoalsPopup/InfoButton");
    EXPECT_TRUE(goal->IsClaimed);
    EXPECT_TRUE(IsShown("GoalList/goal.daily_food.title/Claimed"));
    EXPECT_NE(Screen().GetSelectedGoal(), food) << "the claimed goal gives up its place and the choice";

    Tap("GoalList/goal.daily_wins.title");
    EXPECT_EQ(TextOf("GoalsPopup/InfoButton/Label"), "Go");
    Tap("GoalsPopup/InfoButton");
    UntilGone("GoalsPopup");
    Until("MissionsPopup/Map");
}

TEST_F(GoalsJourney, TheLifetimeTabShowsOnlyItsGoalsWithTheirDotAndNoDailyClock)
{
    StartFrom("established");
    Until("BuildButton");
    OpenGoals();
    EXPECT_TRUE(IsShown("GoalsPopup/Lifetime/Badge")) << "a lifetime goal waits to be claimed";
    EXPECT_TRUE(IsShown("GoalsPopup/ResetTimer"));
    Tap("GoalsPopup/Lifetime");
    EXPECT_FALSE(IsShown("GoalsPopup/ResetTimer"));
    for (const auto& entry : Screen().TabsController->Items) {
        EXPECT_EQ(entry->GetObject().IsActive(), entry->Category == UI::GoalsCategory::Lifetime);
    }
    Wait(0.5f);
    Shot("goals_lifetime");
}

} // namespace
} // namespace Qel
