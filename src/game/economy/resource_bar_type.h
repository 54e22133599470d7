// Which set of currencies the resource bar shows.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

QEL_ENUM(ResourceBarType, Base, Hero, Item, Friend);

} // namespace Qel::UI
