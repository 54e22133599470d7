// The stats that an item can carry. Those up to Resistance are rolled within a range; the next five are flat.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(ItemStatType, Damage, Health, Speed, CritChance, CritDamage, Armour, DodgeChance, BlockChance, BlockAmount,
         Resistance, StatusEfficiency, StatusDamage, IgnoreArmour, ChanceToResist, ApplyEffect, Perk, Empty = 99);

} // namespace Qel::GameData
