// The three leaderboards.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::PlayFab {

QEL_ENUM(LeaderboardTypes, Dungeon, PvP, DungeonAllTime);

} // namespace Qel::PlayFab

namespace Qel {
using PlayFab::LeaderboardTypes;
}
