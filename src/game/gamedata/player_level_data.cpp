/*
 * Reads the player's levels in table order and later gives each its reward. The rewards wait for
 * FinishReply because they are looked up in another table, PlayerLevelRewardsData.
 */
#include "game/gamedata/player_level_data.h"

#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/table_reading.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"

namespace Qel::GameData {

void PlayerLevelData::Initialize(const DataMap<MissionRewardsSet>& rewardData)
{
    Reward = std::make_shared<Missions::AggregatedMissionRewardsData>(IdListStringToDataList(RewardIds, rewardData),
                                                                      nullptr, true);
}

void PlayerLevelDataParser::Load(const Json& json)
{
    DataList<PlayerLevelData> levels;
    // The position in the list is the level. ReadRecord runs only an Initialize without arguments,
    // so the one here is left for FinishReply.
    ForEachRow(json, [&](const Json& row) { levels.push_back(ReadRecord<PlayerLevelData>(row)); });
    SetData(std::move(levels));
}

void PlayerLevelDataParser::FinishReply()
{
    for (const auto& level : Data) {
        level->Initialize(Tables().PlayerLevelRewardsData.Data);
    }
}

} // namespace Qel::GameData
