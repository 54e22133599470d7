// Builds the space checker for a batch of rewards.
#pragma once

#include "game/economy/rewards/space_checker.h"

namespace Qel::Missions {
class AggregatedMissionRewardsData;
class IMissionRewardSet;
} // namespace Qel::Missions
namespace Qel::Goals {
class AggregatedGoalRewardData;
}

namespace Qel::UI {

/// What a checker is built from. Each way of building reads its own members; the batch is only read while it builds.
struct SpaceCheckerConfiguration {
    const Missions::IMissionRewardSet* RewardSet = nullptr;
    std::optional<RewardingMission> Mission = {};
    bool IsSkippingMission = false;
    const Goals::AggregatedGoalRewardData* GoalRewardData = nullptr;
};

/// A batch always gets a checker, and an empty batch fits.
class RewardsSpaceAvailabilityCheckerFactory {
public:
    using Configuration = SpaceCheckerConfiguration;

    /// For an attempt at `Mission`, of its `RewardSet`.
    static SpaceCheckerPtr GetCheckerForRewardSet(const Configuration& configuration);
    /// For `GoalRewardData`, with one amount for each line.
    static SpaceCheckerPtr GetCheckerForGoal(const Configuration& configuration);
    /// Counts the most that each line can give.
    static SpaceCheckerPtr GetCheckerForAggregatedReward(const Missions::AggregatedMissionRewardsData& reward);
    /// An empty one; null for an unknown type.
    static SpaceCheckerPtr GetCheckerByType(GameData::RewardType type, const Configuration& configuration);
};

} // namespace Qel::UI
