/*
 * Reads the taunt records, keyed by id, and publishes them in one step.
 */
#include "game/gamedata/mission_taunts_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void MissionTauntsDataParser::Load(const Json& json)
{
    Publish(ReadRecords<MissionTauntsData>(json));
}

} // namespace Qel::GameData
