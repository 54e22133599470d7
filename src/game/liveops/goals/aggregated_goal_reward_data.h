// What one goal pays.
#pragma once

#include "game/missions/rewards/aggregated_mission_rewards_data.h"

namespace Qel::UI {
class IRewardsSpaceAvailabilityChecker;
}

namespace Qel::Goals {

class AggregatedGoalRewardData : public Missions::AggregatedMissionRewardsData {
public:
    explicit AggregatedGoalRewardData(const std::vector<Rows>& rewards);

    /// If the storage cannot hold them all, the experience is granted and the rest goes by mail.
    void AwardRewards();
    UI::IRewardsSpaceAvailabilityChecker& GetSpaceAvailabilityChecker();

    /// One for each of Rewards.
    std::vector<int> RewardAmounts;

private:
    /// A line pays from its least to its most as far as the goal's target lies between its least and most; the
    /// tables give each line one count for both, which is what it pays whatever the target.
    void RollRewardAmount();

    std::shared_ptr<UI::IRewardsSpaceAvailabilityChecker> StorageAvailabilityChecker;
};

} // namespace Qel::Goals
