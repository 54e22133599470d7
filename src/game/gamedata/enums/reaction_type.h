// The moments of a fight at which a fighter may speak.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(ReactionType, None, AllyKilled, EnemyKilled, AttackBlocked, LowHp, DebuffApplied);

} // namespace Qel::GameData
