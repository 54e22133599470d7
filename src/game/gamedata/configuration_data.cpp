/*
 * Turns the tuning table into one record held by value and lends the game a reference to it.
 */
#include "game/gamedata/configuration_data.h"

#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

// Must run after the three thresholds are read, or the array copies zeros.
void ConfigurationData::Initialize()
{
    AutoWinPowerRatioToStarsThresholds = {AutoWinStar1Threshold, AutoWinStar2Threshold, AutoWinStar3Threshold};
}

void ConfigurationDataParser::Load(const Json& json)
{
    // Assigns into the stored record, so references from Configuration() stay valid.
    SetData(*ReadRecord<ConfigurationData>(json));
}

const ConfigurationData& Configuration()
{
    return Tables().ConfigurationData.Data;
}

} // namespace Qel::GameData
