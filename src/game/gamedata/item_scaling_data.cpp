/*
 * Holds the arithmetic by which a stat grows over one level step, and picks the level offsets for
 * items from missions, lootboxes and the market. GetStatScaling applies the step of a single
 * record to the value it is given, with GetFactor choosing the column. The offsets are plain
 * lookups by rarity.
 */
#include "game/gamedata/item_scaling_data.h"

#include "game/gamedata/by_rarity.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

// An empty result and a factor of 0 mean different things to GetStatScaling: the first leaves the
// stat as it is, the second adds a fixed step.
std::optional<float> ItemScalingData::GetFactor(ItemStatType type) const
{
    switch (type) {
    case ItemStatType::Health:
        return Health;
    case ItemStatType::Damage:
        return Damage;
    case ItemStatType::Armour:
        return Armour;
    case ItemStatType::Speed:
        return Speed;
    case ItemStatType::CritChance:
        return CritChance;
    case ItemStatType::CritDamage:
        return CritDamage;
    case ItemStatType::DodgeChance:
        return DodgeChance;
    case ItemStatType::BlockChance:
        return BlockChance;
    case ItemStatType::BlockAmount:
        return BlockAmount;
    case ItemStatType::Resistance:
        return Resistance;
    case ItemStatType::StatusDamage:
        return StatusDamage;
    case ItemStatType::ApplyEffect:
        return ApplyStatusOnHitChance;
    case ItemStatType::IgnoreArmour:
        return IgnoreArmour;
    case ItemStatType::ChanceToResist:
        return ChanceToResist;
    case ItemStatType::StatusEfficiency:
        return StatusEfficiency;
    default:
        return std::nullopt;
    }
}

float ItemScalingData::GetStatScaling(float currentStat, ItemStatType type) const
{
    const std::optional<float> factor = GetFactor(type);
    // A stat of 0 has to leave here, or the fixed step below would give the item a stat that it
    // does not have.
    if (currentStat == 0 || !factor) {
        return currentStat;
    }
    // The factor is the whole multiplier and not an increase: 1.1 turns 50 into 55, while 0.1
    // would turn it into 5.
    if (*factor != 0) {
        return *factor * currentStat;
    }
    // Without a factor a step adds the least that shows: a point of the whole stats, a hundredth of the others.
    constexpr float WholeStep = 1;
    constexpr float ShareStep = 0.01f;
    const bool whole = type == ItemStatType::Damage || type == ItemStatType::Health || type == ItemStatType::Armour;
    // With a factor of 0, Damage goes from 50 to 51 and CritChance from 0.2 to 0.21.
    return currentStat + (whole ? WholeStep : ShareStep);
}

void ItemScalingDataParser::Load(const Json& json)
{
    // The steps keep the order of the JSON array; nothing here sorts them by Level.
    SetData(FromJson<std::vector<ItemScalingData>>(json, JsonErrors::SkipMember));
}

LevelOffset ItemRewardScalingData::GetMissionLvlOffset(RarityType rarity) const
{
    // The pairs must stand in the order Common, Rare, Epic, Legendary, as in the two methods
    // below, since they are matched to the rarity by position.
    return ByRarity(rarity,
                    {LevelOffset{MissionRewardsCommonMin, MissionRewardsCommonMax},
                     {MissionRewardsRareMin, MissionRewardsRareMax},
                     {MissionRewardsEpicMin, MissionRewardsEpicMax},
                     {MissionRewardsLegendaryMin, MissionRewardsLegendaryMax}},
                    LevelOffset{});
}

LevelOffset ItemRewardScalingData::GetLootboxLvlROffset(RarityType rarity) const
{
    return ByRarity(rarity,
                    {LevelOffset{LootboxRewardsCommonMin, LootboxRewardsCommonMax},
                     {LootboxRewardsRareMin, LootboxRewardsRareMax},
                     {LootboxRewardsEpicMin, LootboxRewardsEpicMax},
                     {LootboxRewardsLegendaryMin, LootboxRewardsLegendaryMax}},
                    LevelOffset{});
}

LevelOffset ItemRewardScalingData::GetMarketItemsLvlOffset(RarityType rarity) const
{
    return ByRarity(rarity,
                    {LevelOffset{MarketRewardsCommonMin, MarketRewardsCommonMax},
                     {MarketRewardsRareMin, MarketRewardsRareMax},
                     {MarketRewardsEpicMin, MarketRewardsEpicMax},
                     {MarketRewardsLegendaryMin, MarketRewardsLegendaryMax}},
                    LevelOffset{});
}

void ItemRewardScalingDataParser::Load(const Json& json)
{
    SetData(FromJson<ItemRewardScalingData>(json));
}

} // namespace Qel::GameData
