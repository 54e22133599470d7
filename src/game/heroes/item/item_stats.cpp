/*
 * Turns an item's stats from one form into another: copied from the design, summed over several
 * items, scaled to a level or formatted for display. One table ties each numeric stat type to its
 * field, and the lookups, the sum and the scaling all go through it. Scaling starts from level 0
 * values and gives a new set, so the base values stay usable for the next level.
 */
#include "game/heroes/item/item_stats.h"

#include "foundation/format.h"
#include "foundation/log.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/gamedata/perk_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Qel::Item {

using GameData::ItemStatType;

namespace {

constexpr float Percent = 100;

struct NumericStat {
    ItemStatType Type;
    float ItemStats::* Field;
    bool IsAboutStatus = false;
};

// A numeric stat without a row here can't be set or read by type, and is neither summed nor
// scaled. The flag `true` keeps a stat out of Add.
constexpr std::array NumericStats{
    NumericStat{ItemStatType::Damage, &ItemStats::Damage},
    NumericStat{ItemStatType::Health, &ItemStats::Health},
    NumericStat{ItemStatType::Speed, &ItemStats::Speed},
    NumericStat{ItemStatType::CritChance, &ItemStats::CritChance},
    NumericStat{ItemStatType::CritDamage, &ItemStats::CritDamage},
    NumericStat{ItemStatType::Armour, &ItemStats::Armour},
    NumericStat{ItemStatType::DodgeChance, &ItemStats::DodgeChance},
    NumericStat{ItemStatType::BlockChance, &ItemStats::BlockChance},
    NumericStat{ItemStatType::BlockAmount, &ItemStats::BlockAmount},
    NumericStat{ItemStatType::Resistance, &ItemStats::Resistance},
    NumericStat{ItemStatType::IgnoreArmour, &ItemStats::IgnoreArmour},
    NumericStat{ItemStatType::StatusEfficiency, &ItemStats::StatusEfficiency, true},
    NumericStat{ItemStatType::StatusDamage, &ItemStats::StatusDamage, true},
    NumericStat{ItemStatType::ChanceToResist, &ItemStats::ChanceToResist, true},
    NumericStat{ItemStatType::ApplyEffect, &ItemStats::ApplyStatusOnHitChance, true},
};

// Null for a type without a row, such as Perk or Empty; callers must test for it.
float ItemStats::* FindField(ItemStatType type)
{
    const auto stat = std::ranges::find(NumericStats, type, &NumericStat::Type);
    return stat == NumericStats.end() ? nullptr : stat->Field;
}

} // namespace

// Overwrites rather than adds: a value given to one of these fields by SetBaseStat before this
// call is lost. The other numbers and the two rolls stay as they are.
void ItemStats::CopyNotSavableStats(const GameData::ItemStatData& itemStatData)
{
    StatusDamage = itemStatData.StatusDamage;
    ApplyStatusOnHitChance = itemStatData.ApplyStatusOnHitChance;
    IgnoreArmour = itemStatData.IgnoreArmour;
    ChanceToResist = itemStatData.ChanceToResist;
    StatusEfficiency = itemStatData.StatusEfficiency;
    Perk = itemStatData.Perk;
    Status = itemStatData.Status;
    Unblockable = itemStatData.Unblockable;
    Undodgeable = itemStatData.Undodgeable;
    IgnoreTaunt = itemStatData.IgnoreTaunt;
}

void ItemStats::Add(const ItemStats& other)
{
    for (const NumericStat& stat : NumericStats) {
        // A status value means something only beside its own item's Status, which a sum doesn't
        // carry, so it is left out.
        if (!stat.IsAboutStatus) {
            this->*stat.Field += other.*stat.Field;
        }
    }
    Unblockable |= other.Unblockable;
    Undodgeable |= other.Undodgeable;
    IgnoreTaunt |= other.IgnoreTaunt;
}

// Rounds up even at level 0, where no scaling step runs. A damage of 12.1 becomes 13; a chance of
// 0.052 becomes 5.2, then 6, and is stored as 0.06.
ItemStats ItemStats::GetScaled(int level) const
{
    ItemStats scaled = *this;
    scaled.FirstStatRoll = NotRolled;
    scaled.SecondStatRoll = NotRolled;
    for (const NumericStat& stat : NumericStats) {
        // In float throughout: double would round some values up to the next hundredth.
        const float value = GetScaledStat(level, this->*stat.Field, stat.Type);
        scaled.*stat.Field = IsStatPercentage(stat.Type) ? std::ceil(value * Percent) / Percent : std::ceil(value);
    }
    return scaled;
}

float ItemStats::GetScaledStat(int newLevel, float currentStat, ItemStatType statType)
{
    const auto& rows = GameData::Tables().ItemScalingData.Data;
    // Each step works on the result of the one before, so level 2 goes through rows 2 and 3 in
    // that order. A stat of 0 ends the loop at once and stays 0.
    for (int step = 1; step <= newLevel && currentStat != 0; ++step) {
        // Rows are numbered by the level that the player sees, which counts from 1.
        const auto row = std::ranges::find(rows, step + 1, &GameData::ItemScalingData::Level);
        if (row != rows.end()) {
            currentStat = row->GetStatScaling(currentStat, statType);
        }
    }
    return currentStat;
}

void ItemStats::SetBaseStat(ItemStatType statType, float value)
{
    if (const auto field = FindField(statType)) {
        this->*field = value;
    }
}

float ItemStats::GetStat(ItemStatType type) const
{
    if (const auto field = FindField(type)) {
        return this->*field;
    }
    Log::Warning("Failed to get item stat of type: {}", type);
    return 0;
}

std::string ItemStats::GetDisplayStat(ItemStatType type) const
{
    if (type == ItemStatType::Empty) {
        return {};
    }
    // A perk shows the first value of its description, or nothing when the table lacks the perk or
    // it has no values.
    if (type == ItemStatType::Perk) {
        const auto perk = GameData::Tables().PerkData.Data.GetOr(Perk);
        return perk && !perk->GetDescriptionsValues().empty() ? perk->GetDescriptionsValues().front() : std::string();
    }
    return FormatNumber(GetStat(type) * (IsStatPercentage(type) ? Percent : 1), "0");
}

// Perk and Empty also come out true here, so GetDisplayStat has to deal with them first.
bool ItemStats::IsStatPercentage(ItemStatType type)
{
    return type != ItemStatType::Damage && type != ItemStatType::Health && type != ItemStatType::Armour;
}

} // namespace Qel::Item
