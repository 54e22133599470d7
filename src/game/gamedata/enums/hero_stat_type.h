// The stats of a hero.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(HeroStatType, Health, Damage, Armour = 3, EffectResistance, Speed, CritChance, CritDamage, DodgeChance,
         BlockChance, BlockAmount, Power = 20);

} // namespace Qel::GameData
