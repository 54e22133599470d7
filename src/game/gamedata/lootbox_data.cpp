/*
 * Reads the chests and splits the item string of each rarity into a list of ids.
 */
#include "game/gamedata/lootbox_data.h"

#include "game/core/format/string_extensions.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

// Each list is assigned, not appended to, so a second call does not double the ids.
void LootboxData::Initialize()
{
    CommonItemIds = StringExtensions::ToIdsList(CommonItemsString);
    RareItemIds = StringExtensions::ToIdsList(RareItemsString);
    EpicItemIds = StringExtensions::ToIdsList(EpicItemsString);
    LegendaryItemIds = StringExtensions::ToIdsList(LegendaryItemsString);
}

void LootboxDataParser::Load(const Json& json)
{
    Publish(ReadRecords<LootboxData>(json));
}

} // namespace Qel::GameData
