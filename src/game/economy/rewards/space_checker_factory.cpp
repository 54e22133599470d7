/*
 * Turns a batch of rewards into a checker that is already filled. Each batch method walks its
 * rewards twice: MakeEmptyChecker creates one checker per storage kind, then the method's own loop
 * adds the rewards to it. Reward sets use the one-argument AddReward, which applies the mission's
 * rules, while goals and aggregated rewards pass explicit amounts.
 */
#include "game/economy/rewards/space_checker_factory.h"

#include "game/economy/rewards/space_checker_kinds.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/goals/aggregated_goal_reward_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward_set.h"

namespace Qel::UI {
namespace {

using Factory = RewardsSpaceAvailabilityCheckerFactory;
using GameData::RewardType;

/// An empty checker for each kind among the rewards, in the order in which the kinds first appear.
SpaceCheckerPtr MakeEmptyChecker(const auto& rewards, const Factory::Configuration& configuration)
{
    OrderedMap<RewardType, SpaceCheckerPtr> checkers;
    for (const auto& reward : rewards) {
        // Heroes and event heroes must be summed together: with one free place, one of each needs
        // two places, yet in separate checkers both would seem to fit.
        const RewardType kind = GetStorageKind(reward->GetData().Type);
        if (!checkers.contains(kind)) {
            checkers.Add(kind, Factory::GetCheckerByType(kind, configuration));
        }
    }
    // Two items give the item checker itself, and an item with a hero gives a composite of two. No
    // rewards give a composite without children, which reports space.
    if (checkers.size() == 1) {
        return checkers.begin()->second;
    }
    return std::make_shared<CompositeRewardsSpaceAvailabilityChecker>(checkers.Values());
}

// Turns a required pointer into a reference, so that a null one throws before any checker is made.
template <class T>
const T& Require(const T* member, std::string_view name)
{
    if (!member) {
        throw std::invalid_argument(fmt::format("A space checker needs its configuration's {}", name));
    }
    return *member;
}

} // namespace

SpaceCheckerPtr Factory::GetCheckerForRewardSet(const Configuration& configuration)
{
    const Missions::IMissionRewardSet& rewardSet = Require(configuration.RewardSet, "RewardSet");
    const SpaceCheckerPtr checker = MakeEmptyChecker(rewardSet.GetRewards(), configuration);
    for (const Missions::RewardPtr& reward : rewardSet.GetRewards()) {
        checker->AddReward(*reward);
    }
    return checker;
}

SpaceCheckerPtr Factory::GetCheckerForGoal(const Configuration& configuration)
{
    const Goals::AggregatedGoalRewardData& goal = Require(configuration.GoalRewardData, "GoalRewardData");
    const SpaceCheckerPtr checker = MakeEmptyChecker(goal.Rewards, configuration);
    for (std::size_t line = 0; line < goal.Rewards.size(); ++line) {
        // Rewards and amounts are paired by index, so both must keep the same order.
        checker->AddReward(*goal.Rewards[line]->Reward, goal.RewardAmounts.at(line));
    }
    return checker;
}

SpaceCheckerPtr Factory::GetCheckerForAggregatedReward(const Missions::AggregatedMissionRewardsData& reward)
{
    // The empty configuration has no mission, and without one the resource checker counts only
    // through the overload that takes an amount.
    const SpaceCheckerPtr checker = MakeEmptyChecker(reward.Rewards, {});
    for (const auto& line : reward.Rewards) {
        checker->AddReward(*line->Reward, line->MaximumCount);
    }
    return checker;
}

SpaceCheckerPtr Factory::GetCheckerByType(RewardType type, const Configuration& configuration)
{
    switch (type) {
    case RewardType::Item:
        return std::make_shared<ItemSpaceAvailabilityChecker>(configuration.Mission);
    case RewardType::Hero:
    // MakeEmptyChecker has already turned this kind into Hero, so the label serves only direct
    // calls.
    case RewardType::EventHero:
        return std::make_shared<HeroSpaceAvailabilityChecker>(configuration.Mission);
    case RewardType::Resources:
        return std::make_shared<ResourceSpaceAvailabilityChecker>(configuration.Mission,
                                                                  configuration.IsSkippingMission);
    case RewardType::Lootbox:
        return std::make_shared<LootboxSpaceAvailabilityChecker>();
    case RewardType::Experience:
        return std::make_shared<ExperienceSpaceAvailabilityChecker>();
    }
    return nullptr;
}

} // namespace Qel::UI
