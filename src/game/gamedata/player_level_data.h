// The player's levels: the experience that each needs and what it gives.
#pragma once

#include "game/gamedata/data_parser.h"

namespace Qel::Missions {
class AggregatedMissionRewardsData;
}

namespace Qel::GameData {

struct MissionRewardsSet;

struct PlayerLevelData {
    int ExperienceRequirement = 0;
    std::string RewardIds;
    QEL_JSON(JsonAs("Experience", ExperienceRequirement), RewardIds)

    std::shared_ptr<Missions::AggregatedMissionRewardsData> Reward;

    void Initialize(const DataMap<MissionRewardsSet>& rewardData);
};

/// From level 0.
class PlayerLevelDataParser : public DataParser<DataList<PlayerLevelData>> {
public:
    using DataParser::DataParser;

    /// Builds the rewards, whose items are rolled from other tables.
    void FinishReply() override;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
