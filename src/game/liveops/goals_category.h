// The tabs of the goals screen.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

QEL_ENUM(GoalsCategory, Daily, Lifetime);

} // namespace Qel::UI
