#include "game/gamedata/item_scaling_data.h"

#include "game/gamedata/by_rarity.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {
namespace {

constexpr float WholeStep = 1;
constexpr float FractionStep = 0.01f;

} // namespace

float ItemScalingData::GetStatScaling(float currentStat, ItemStatType type) const
{
    if (currentStat == 0) {
        return currentStat;
    }
    const auto grow = [currentStat](float factor, float step) {
        return factor != 0 ? factor * currentStat : currentStat + step;
    };
    switch (type) {
    case ItemStatType::Health:
        return grow(Health, WholeStep);
    case ItemStatType::Damage:
        return grow(Damage, WholeStep);
    case ItemStatType::Armour:
        return grow(Armour, WholeStep);
    case ItemStatType::Speed:
        return grow(Speed, FractionStep);
    case ItemStatType::CritChance:
        return grow(CritChance, FractionStep);
    case ItemStatType::CritDamage:
        return grow(CritDamage, FractionStep);
    case ItemStatType::DodgeChance:
        return grow(DodgeChance, FractionStep);
    case ItemStatType::BlockChance:
        return grow(BlockChance, FractionStep);
    case ItemStatType::BlockAmount:
        return grow(BlockAmount, FractionStep);
    case ItemStatType::Resistance:
        return grow(Resistance, FractionStep);
    case ItemStatType::StatusDamage:
        return grow(StatusDamage, FractionStep);
    case ItemStatType::ApplyEffect:
        return grow(ApplyStatusOnHitChance, FractionStep);
    case ItemStatType::IgnoreArmour:
        return grow(IgnoreArmour, FractionStep);
    case ItemStatType::ChanceToResist:
        return grow(ChanceToResist, FractionStep);
    case ItemStatType::StatusEfficiency:
        return grow(StatusEfficiency, FractionStep);
    default:
        return currentStat;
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
