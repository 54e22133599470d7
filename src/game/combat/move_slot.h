// Which of a fighter's three moves is meant.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

QEL_ENUM(MoveSlot, Basic, Special, Ultimate, None = 99);

} // namespace Qel::Combat
