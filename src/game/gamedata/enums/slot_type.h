// The kind of equipment slot that an item fits.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(SlotType, Weapon, Medicine, Damage, Defence, Relic, None = 99);

} // namespace Qel::GameData
