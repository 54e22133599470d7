/*
 * Reads the dialogues by id, each with its lines in table order.
 */
#include "game/gamedata/dialogue_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void DialoguesDataParser::Load(const Json& json)
{
    SetData(FromJson<OrderedMap<std::string, std::vector<DialogueData>>>(json));
}

} // namespace Qel::GameData
