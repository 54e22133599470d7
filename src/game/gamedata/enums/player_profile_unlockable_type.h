// The pieces of the player's avatar.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(PlayerProfileUnlockableType, Portrait, Frame);

} // namespace Qel::GameData
