// The poses in which a fighter is drawn.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

QEL_ENUM(CharacterState, Idle, Attack, Defeat, Victory);

} // namespace Qel::Combat
