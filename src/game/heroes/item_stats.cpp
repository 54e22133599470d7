/*
 * Scales a level 0 stat step by step and tells which stats are shown as percentages.
 */
#include "game/heroes/item_stats.h"

#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_scaling_data.h"

#include <algorithm>

namespace Qel::Item {

using GameData::ItemStatType;

float ItemStats::GetScaledStat(int newLevel, float currentStat, ItemStatType statType)
{
    const auto& rows = GameData::Tables().ItemScalingData.Data;
    // Level 2 needs rows 2 and 3, each applied to the previous result. Level 0 returns the value
    // untouched, and a stat of 0 ends the loop before any lookup, so it can't throw.
    for (int step = 1; step <= newLevel && currentStat != 0; ++step) {
        // Rows are numbered by the level that the player sees, which counts from 1.
        const auto row = std::ranges::find(rows, step + 1, &GameData::ItemScalingData::Level);
        if (row == rows.end()) {
            throw std::out_of_range(fmt::format("item_scaling has no row for level {}", step + 1));
        }
        currentStat = row->GetStatScaling(currentStat, statType);
    }
    return currentStat;
}

bool ItemStats::IsStatPercentage(ItemStatType type)
{
    return type != ItemStatType::Damage && type != ItemStatType::Health && type != ItemStatType::Armour;
}

} // namespace Qel::Item
