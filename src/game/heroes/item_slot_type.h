// The places in which a hero wears items.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Hero {

QEL_ENUM(ItemSlotType, Weapon, Medicine, Damage, Defence, Relic, ClassSpecific = 999);

} // namespace Qel::Hero
