// The stats of one owned item. Chances and multipliers are fractions.
#pragma once

#include "foundation/json_fields.h"
#include "game/gamedata/enums/item_stat_type.h"

#include <string>

namespace Qel::Item {

// TODO(items): scaling and adding whole sets of stats.
struct ItemStats {
    float Health = 0;
    float Damage = 0;
    float Armour = 0;
    float Speed = 0;
    float CritChance = 0;
    float CritDamage = 0;
    float DodgeChance = 0;
    float BlockChance = 0;
    float BlockAmount = 0;
    float Resistance = 0;
    float StatusDamage = 0;
    float ApplyStatusOnHitChance = 0;
    float IgnoreArmour = 0;
    float ChanceToResist = 0;
    float StatusEfficiency = 0;
    /// Where in their ranges the two stats lie, from 0 to 1. Nothing else is saved.
    float FirstStatRoll = 0;
    float SecondStatRoll = 0;
    std::string Perk;
    std::string Status;
    bool Unblockable = false;
    bool Undodgeable = false;
    bool IgnoreTaunt = false;
    QEL_JSON(JsonAs("fr", FirstStatRoll).OmitDefault(), JsonAs("sr", SecondStatRoll).OmitDefault())

    /// A value of level 0 at another level. Throws when the scaling table lacks a step on the way.
    static float GetScaledStat(int newLevel, float currentStat, GameData::ItemStatType statType);
    /// Whether the stat is shown multiplied by 100.
    static bool IsStatPercentage(GameData::ItemStatType type);
};

} // namespace Qel::Item
