/*
 * Loads the advert limits, one record for each advert category, from JSON.
 */
#include "game/gamedata/ad_settings_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void AdSettingsDataParser::Load(const Json& json)
{
    SetData(FromJson<OrderedMap<Ads::AdCategory, AdSettingsData>>(json));
}

} // namespace Qel::GameData
