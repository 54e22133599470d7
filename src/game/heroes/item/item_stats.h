// The bonuses of one item, or the sum of those that a hero wears. Chances and shares are fractions: 0.05 shows as 5.
#pragma once

#include "foundation/json_fields.h"
#include "game/gamedata/enums/item_stat_type.h"

#include <string>

namespace Qel::GameData {
struct ItemStatData;
}

namespace Qel::Item {

struct ItemStats {
    static constexpr float NotRolled = -1;

    float Health = 0;
    float Damage = 0;
    float Armour = 0;
    /// A share of the wearer's own speed.
    float Speed = 0;
    float CritChance = 0;
    float CritDamage = 0;
    float DodgeChance = 0;
    float BlockChance = 0;
    float BlockAmount = 0;
    float Resistance = 0;
    float IgnoreArmour = 0;

    // These four are about `Status`.
    float StatusDamage = 0;
    float ApplyStatusOnHitChance = 0;
    float ChanceToResist = 0;
    float StatusEfficiency = 0;

    /// Where in their ranges the two stats lie, from 0 to 1. Nothing else is saved.
    float FirstStatRoll = NotRolled;
    float SecondStatRoll = NotRolled;
    QEL_JSON(JsonAs("fr", FirstStatRoll), JsonAs("sr", SecondStatRoll))

    std::string Perk;
    std::string Status;
    bool Unblockable = false;
    bool Undodgeable = false;
    bool IgnoreTaunt = false;

    /// Takes all that is the same for every item of a design: the flat values, the perk, the status and the flags.
    void CopyNotSavableStats(const GameData::ItemStatData& itemStatData);
    /// Adds the flags and the values that do not depend on a status.
    void Add(const ItemStats& other);

    /// These stats, taken as those of level 0, at another level and rounded up.
    ItemStats GetScaled(int level) const;
    /// A value of level 0 at another level, unrounded. A step that the scaling table lacks changes nothing.
    static float GetScaledStat(int newLevel, float currentStat, GameData::ItemStatType statType);

    /// Perk and Empty have no number: they are not set, and read as 0.
    void SetBaseStat(GameData::ItemStatType statType, float value);
    float GetStat(GameData::ItemStatType type) const;
    /// A whole number, without a percent sign.
    std::string GetDisplayStat(GameData::ItemStatType type) const;
    /// Whether the stat is shown multiplied by 100.
    static bool IsStatPercentage(GameData::ItemStatType type);
};

} // namespace Qel::Item
