// Whom the player picks before a move is made.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

QEL_ENUM(TargetSelectionMode, None, Enemy, Ally);

} // namespace Qel::Combat
