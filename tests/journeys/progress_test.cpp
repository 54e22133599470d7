/*
 * Takes one established estate through two restarts, 2 and then 23 hours later, and checks what
 * carries over and what the new day changes.
 */
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "support/journey.h"

namespace Qel {
namespace {

using Progress = Journey;

TEST_F(Progress, GoalsRewardsAndExperienceOutliveARestartAndRollOverADayLater)
{
    const auto restart = [this](TimeSpan after) {
        Restart({.after = after});
        UntilBase();
    };
    // Asks the manager anew at each call, so no reference is held across a restart.
    const auto dailiesStart = [] { return GoalsManager::Instance().GoalsData.DailiesStartTime; };

    StartFrom("established", R"({"LoginRewards": {"FirstWeek": 1, "Calendar": 0}})");
    GoalsManager::Instance().ForceDailyGoalReadyToClaim();
    const int before = PlayerLevelManager::Instance().GetExperience();
    PlayerLevelManager::Instance().AddExperience(7);
    const int experience = PlayerLevelManager::Instance().GetExperience();
    // Without a real gain here, the comparison after the restart would pass even if the added
    // experience were lost.
    EXPECT_GT(experience, before);
    const auto firstRoll = dailiesStart();

    restart(2h);
    bool hasNewDaily = false;
    bool hasNewLifetime = false;
    GoalsManager::Instance().HasNewGoals(hasNewDaily, hasNewLifetime);
    EXPECT_TRUE(hasNewDaily);
    EXPECT_EQ(dailiesStart(), firstRoll);
    EXPECT_FALSE(DailyRewardsManager::Instance().CanClaimFirstWeekReward());
    EXPECT_EQ(PlayerLevelManager::Instance().GetExperience(), experience);

    // Neither gap is a full day alone, but 2 + 23 = 25 hours have now passed since the first roll.
    restart(23h);
    // The dailies look at the clock once a second.
    Wait(1);
    EXPECT_GT(dailiesStart(), firstRoll);
    // The save began with FirstWeek at 1, so the next reward is 2.
    EXPECT_TRUE(DailyRewardsManager::Instance().FirstWeekRewardReadyForClaiming(2));
    EXPECT_EQ(GoalsManager::Instance().TryGetActiveGoal("week")->GetCurrentValue(), 2);
}

} // namespace
} // namespace Qel
