// How the stats of items grow with their level, and at which levels items are handed out.
#pragma once

#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"

#include <optional>

namespace Qel::GameData {

/// The factors of the step up to `Level`, which counts from 1. A factor of 0 adds a small fixed amount instead.
struct ItemScalingData {
    int Level = 0;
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
    QEL_JSON(Level, Health, Damage, Armour, Speed, CritChance, CritDamage, DodgeChance, BlockChance, BlockAmount,
             Resistance, StatusDamage, ApplyStatusOnHitChance, IgnoreArmour, ChanceToResist, StatusEfficiency)

    /// The step's factor for a stat that has a number; none for Perk and Empty.
    std::optional<float> GetFactor(ItemStatType type) const;
    /// The stat after this step. Nothing is unchanged, and so is a stat with no factor.
    float GetStatScaling(float currentStat, ItemStatType type) const;
};

/// A member that cannot be read keeps its default.
class ItemScalingDataParser : public DataParser<std::vector<ItemScalingData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

struct LevelOffset {
    int Min = 0;
    int Max = 0;
};

struct ItemRewardScalingData {
    int MissionRewardsCommonMin = 0;
    int MissionRewardsCommonMax = 0;
    int MissionRewardsRareMin = 0;
    int MissionRewardsRareMax = 0;
    int MissionRewardsEpicMin = 0;
    int MissionRewardsEpicMax = 0;
    int MissionRewardsLegendaryMin = 0;
    int MissionRewardsLegendaryMax = 0;
    int LootboxRewardsCommonMin = 0;
    int LootboxRewardsCommonMax = 0;
    int LootboxRewardsRareMin = 0;
    int LootboxRewardsRareMax = 0;
    int LootboxRewardsEpicMin = 0;
    int LootboxRewardsEpicMax = 0;
    int LootboxRewardsLegendaryMin = 0;
    int LootboxRewardsLegendaryMax = 0;
    int MarketRewardsCommonMin = 0;
    int MarketRewardsCommonMax = 0;
    int MarketRewardsRareMin = 0;
    int MarketRewardsRareMax = 0;
    int MarketRewardsEpicMin = 0;
    int MarketRewardsEpicMax = 0;
    int MarketRewardsLegendaryMin = 0;
    int MarketRewardsLegendaryMax = 0;
    QEL_JSON(MissionRewardsCommonMin, MissionRewardsCommonMax, MissionRewardsRareMin, MissionRewardsRareMax,
             MissionRewardsEpicMin, MissionRewardsEpicMax, MissionRewardsLegendaryMin, MissionRewardsLegendaryMax,
             LootboxRewardsCommonMin, LootboxRewardsCommonMax, LootboxRewardsRareMin, LootboxRewardsRareMax,
             LootboxRewardsEpicMin, LootboxRewardsEpicMax, LootboxRewardsLegendaryMin, LootboxRewardsLegendaryMax,
             MarketRewardsCommonMin, MarketRewardsCommonMax, MarketRewardsRareMin, MarketRewardsRareMax,
             MarketRewardsEpicMin, MarketRewardsEpicMax, MarketRewardsLegendaryMin, MarketRewardsLegendaryMax)

    // The offsets of the rarity from the columns of its source: MissionRewards<Rarity>Min and Max,
    // LootboxRewards<Rarity>Min and Max, MarketRewards<Rarity>Min and Max. 0 and 0 for a rarity without columns.
    LevelOffset GetMissionLvlOffset(RarityType rarity) const;
    LevelOffset GetLootboxLvlROffset(RarityType rarity) const;
    LevelOffset GetMarketItemsLvlOffset(RarityType rarity) const;
};

class ItemRewardScalingDataParser : public DataParser<ItemRewardScalingData> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
