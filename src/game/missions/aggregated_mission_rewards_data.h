// Reward sets as the lines that a screen shows.
#pragma once

#include <memory>
#include <vector>

namespace Qel::GameData {
struct MissionRewardsSet;
}

namespace Qel::Missions {

// TODO(rewards): build the lines.
class AggregatedMissionRewardsData {
public:
    AggregatedMissionRewardsData(const std::vector<std::shared_ptr<GameData::MissionRewardsSet>>& /*rewards*/,
                                 const std::shared_ptr<GameData::MissionRewardsSet>& /*firstTimeRewards*/,
                                 bool /*firstTimeCompleted*/)
    {
    }
};

} // namespace Qel::Missions
