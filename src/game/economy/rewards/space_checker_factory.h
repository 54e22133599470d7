// Builds the space checker for a batch of rewards.
#pragma once

#include "game/economy/rewards/space_checker.h"

namespace Qel::Missions {
class AggregatedMissionRewardData;
class AggregatedMissionRewardsData;
class IMissionRewardSet;
} // namespace Qel::Missions

namespace Qel::UI {

struct SpaceCheckerConfiguration {
    std::optional<RewardingMission> Mission = {};
    bool IsSkippingMission = false;
};

/// A batch always gets a checker, and an empty batch fits.
class RewardsSpaceAvailabilityCheckerFactory {
public:
    using Configuration = SpaceCheckerConfiguration;
    using Lines = std::vector<std::shared_ptr<Missions::AggregatedMissionRewardData>>;

    static SpaceCheckerPtr GetCheckerForRewardSet(const Missions::IMissionRewardSet& rewardSet,
                                                  const Configuration& configuration);
    /// With one amount for each line.
    static SpaceCheckerPtr GetCheckerForGoal(const Lines& rewards, const std::vector<int>& rewardAmounts);
    /// Counts the most that each line can give.
    static SpaceCheckerPtr GetCheckerForAggregatedReward(const Missions::AggregatedMissionRewardsData& reward);
    /// An empty one; null for an unknown type.
    static SpaceCheckerPtr GetCheckerByType(GameData::RewardType type, const Configuration& configuration);
};

} // namespace Qel::UI
