// The stats that a hero or an enemy has at one level. Chances and shares are fractions.
#pragma once

#include "foundation/json_fields.h"

namespace Qel::GameData {

struct FighterLevelData {
    int Health = 0;
    int Damage = 0;
    int Armour = 0;
    float Resistance = 0;
    int Speed = 0;
    float CritChance = 0;
    float CritDamage = 0;
    float DodgeChance = 0;
    float BlockChance = 0;
    float BlockAmount = 0;
    QEL_JSON(Health, Damage, Armour, Resistance, Speed, CritChance, CritDamage, DodgeChance, BlockChance, BlockAmount)
};

} // namespace Qel::GameData
