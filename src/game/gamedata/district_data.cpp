/*
 * Reads the districts by id as plain values, replacing the old map whole.
 */
#include "game/gamedata/district_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void DistrictDataParser::Load(const Json& json)
{
    SetData(FromJson<OrderedMap<std::string, DistrictData>>(json));
}

} // namespace Qel::GameData
