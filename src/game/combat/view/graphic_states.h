// How a fighter is marked and sorted while a target is being chosen.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

QEL_ENUM(OutlineStates, None, Selected, EnemyTarget, AllyTarget, ValidTarget);
QEL_ENUM(SortingStates, Normal, SelectableAlly);

} // namespace Qel::Combat
