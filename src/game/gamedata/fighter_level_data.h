// The stats that a hero or an enemy has at one level. Chances and shares are fractions.
#pragma once

#include "foundation/json_fields.h"

#include <algorithm>
#include <vector>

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

/// The row of a level, or the nearest one that there is. Throws when there are no rows.
template <class Row>
const Row& GetNearestLevel(const std::vector<Row>& levels, int level)
{
    return levels.at(static_cast<std::size_t>(std::min(std::max(level, 0), static_cast<int>(levels.size()) - 1)));
}

} // namespace Qel::GameData
