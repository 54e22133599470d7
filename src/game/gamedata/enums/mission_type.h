// The kinds of mission.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(MissionType, Standard, MiniBoss, Boss, Rescue, Loot);

} // namespace Qel::GameData
