// The size of a plot, and of the plot that a building needs.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Base {

QEL_ENUM(BuildingSlotType, Any, Small, Big);

} // namespace Qel::Base
