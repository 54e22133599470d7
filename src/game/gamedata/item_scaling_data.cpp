#include "game/gamedata/item_scaling_data.h"

#include "game/gamedata/by_rarity.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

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

void ItemScalingDataParser::Load(const Json& json)
{
    SetData(FromJson<std::vector<ItemScalingData>>(json, JsonErrors::SkipMember));
}

LevelOffset ItemRewardScalingData::GetMissionLvlOffset(RarityType rarity) const
{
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
