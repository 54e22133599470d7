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
    std::shared_ptr<UI::IRewardsSpaceAvailabilityChecker> StorageAvailabilityChecker;
};

} // namespace Qel::Goals
