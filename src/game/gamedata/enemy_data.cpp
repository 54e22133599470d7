/*
 * Reads the enemies by id into shared records.
 */
#include "game/gamedata/enemy_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void EnemyDataParser::Load(const Json& json)
{
    SetData(ReadRecords<EnemyData>(json));
}

} // namespace Qel::GameData
