/*
 * Copies the count of each reward line when the goal's rewards are built, and later pays the lines
 * either straight into the game or by mail. One storage checker, made on first use and then kept,
 * decides which way they go.
 */
#include "game/liveops/goals/aggregated_goal_reward_data.h"

#include "game/economy/gain_type.h"
#include "game/economy/rewards/space_checker.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/social/mail/mail_manager.h"

namespace Qel::Goals {

AggregatedGoalRewardData::AggregatedGoalRewardData(const std::vector<Rows>& rewards)
    : AggregatedMissionRewardsData(rewards, nullptr, false)
{
    RollRewardAmount();
}

void AggregatedGoalRewardData::RollRewardAmount()
{
    RewardAmounts.clear();
    for (const auto& line : Rewards) {
        RewardAmounts.push_back(line->GetData().Count);
    }
}

UI::IRewardsSpaceAvailabilityChecker& AggregatedGoalRewardData::GetSpaceAvailabilityChecker()
{
    if (!StorageAvailabilityChecker) {
        StorageAvailabilityChecker =
            UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForGoal({.GoalRewardData = this});
    }
    return *StorageAvailabilityChecker;
}

void AggregatedGoalRewardData::AwardRewards()
{
    if (Rewards.empty()) {
        return;
    }
    // Asked once, before anything is paid, so that what the loop grants cannot change the answer
    // halfway. With no space and three lines, one of them experience, one line is applied and two
    // are mailed together.
    const bool fits = GetSpaceAvailabilityChecker().IsSpaceAvailable();
    const auto mailed = std::make_shared<GameData::MissionRewardsSet>();
    for (const auto& line : Rewards) {
        if (fits || line->GetData().Type == GameData::RewardType::Experience) {
            line->Reward->ApplyInFull(Currency::GainType::Goal);
        } else {
            mailed->AddItem(line->GetData());
        }
    }
    if (!fits) {
        MailSystem::MailManager::Instance().SendMail(
            {.HeaderKey = "mail.goalheader", .DescriptionKey = "mail.goalbody", .Rewards = mailed});
    }
}

} // namespace Qel::Goals
