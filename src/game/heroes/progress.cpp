/*
 * Holds the level arithmetic, in which levels count from 0, and the timing of building steps,
 * measured against the server's time.
 */
#include "game/heroes/progress.h"

#include "foundation/numbers.h"
#include "game/base/buildings/base_building.h"
#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"

#include <algorithm>

namespace Qel::Progress {

int GetTopLevel()
{
    // A cap of 30 levels gives 29 as the top one.
    return GameData::Configuration().MaxHeroLevel - 1;
}

int ClampLevel(int level)
{
    return std::min(std::max(level, 0), GetTopLevel());
}

int GetDurationIn(const Base::BaseBuilding& building, int duration)
{
    // The building's Value1 is a factor: 0.75 turns 90 seconds into 67.5, cut to 67.
    return TruncateToInt(building.Data->Value1 * static_cast<float>(duration));
}

float GetSecondsLeft(DateTime startTime, int duration)
{
    const TimeSpan left = TimeLeft(startTime, TimeSpan::FromSeconds(duration), PlayfabManager::Instance().ServerTime);
    return static_cast<float>(left.TotalSeconds());
}

} // namespace Qel::Progress
