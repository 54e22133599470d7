#include "game/gamedata/item_data.h"

#include "foundation/format.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/string_utility.h"
#include "game/gamedata/by_rarity.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/table_reading.h"
#include "game/gamedata/upgrade_curves.h"
#include "game/heroes/item/item_stats.h"

#include <cmath>

namespace Qel::GameData {
namespace {

constexpr float MaterialRefundShare = 0.25f;
constexpr int DustRefundDivisor = 2;

// What the upgrades from `fromLevel` up to `toLevel` cost, each at the level it was bought from, so that a refund
// never gives back more than was paid.
int SumOfUpgradeCosts(int fromLevel, int toLevel, int (*costAt)(int level))
{
    int sum = 0;
    for (int level = fromLevel; level < toLevel; ++level) {
        sum = SaturatingAdd(sum, costAt(level));
    }
    return sum;
}

bool IsPricedInPremium(RarityType rarity)
{
    return rarity == RarityType::Epic || rarity == RarityType::Legendary;
}

/// The bound that a member such as "MinHealthRare" stands for, or null.
float* FindBound(ItemStatData& stats, std::string_view name)
{
    const auto take = [&name](std::string_view word) {
        const bool matches = EqualsIgnoreCase(name.substr(0, word.size()), word);
        name.remove_prefix(matches ? word.size() : 0);
        return matches;
    };
    const bool isMin = take("Min");
    if (!isMin && !take("Max")) {
        return nullptr;
    }
    const auto& statNames = EnumTable::Of<ItemStatType>().GetMembers();
    const auto& rarityNames = EnumTable::Of<RarityType>().GetMembers();
    for (std::size_t stat = 0; stat < stats.Ranges.size(); ++stat) {
        if (!take(statNames[stat].Name)) {
            continue;
        }
        for (std::size_t rarity = 0; rarity < stats.Ranges[stat].size(); ++rarity) {
            if (EqualsIgnoreCase(name, rarityNames[rarity].Name)) {
                StatRange& range = stats.Ranges[stat][rarity];
                return isMin ? &range.Min : &range.Max;
            }
        }
        break;
    }
    return nullptr;
}

ItemData ReadItem(const Json& row)
{
    auto item = FromJson<ItemData>(row, JsonErrors::SkipMember);
    ReadJson(row, item.BaseStats, JsonErrors::SkipMember);
    for (const auto& [name, value] : row.Members()) {
        if (float* bound = FindBound(item.BaseStats, name)) {
            try {
                *bound = value.AsFloat();
            } catch (const JsonError&) {
                // Passed over, like every other member of an item.
            }
        }
    }
    return item;
}

} // namespace

std::optional<StatRange> ItemStatData::GetBaseRange(RarityType rarity, ItemStatType statType) const
{
    if (const auto stat = static_cast<std::size_t>(statType); stat < Ranges.size()) {
        return ByRarity(rarity, Ranges[stat], Ranges[stat].front());
    }
    switch (statType) {
    case ItemStatType::StatusDamage:
        return StatRange{StatusDamage, StatusDamage};
    case ItemStatType::ApplyEffect:
        return StatRange{ApplyStatusOnHitChance, ApplyStatusOnHitChance};
    case ItemStatType::IgnoreArmour:
        return StatRange{IgnoreArmour, IgnoreArmour};
    case ItemStatType::ChanceToResist:
        return StatRange{ChanceToResist, ChanceToResist};
    case ItemStatType::StatusEfficiency:
        return StatRange{StatusEfficiency, StatusEfficiency};
    default:
        return std::nullopt;
    }
}

float ItemStatData::GetStatValue(RarityType rarity, ItemStatType statType, float statRoll) const
{
    const StatRange range = GetBaseRange(rarity, statType).value_or(StatRange{});
    return range.Min + (range.Max - range.Min) * statRoll;
}

Item::ItemStats ItemStatData::Roll() const
{
    Item::ItemStats stats;
    stats.FirstStatRoll = Random::Shared().Value();
    stats.SecondStatRoll = Random::Shared().Value();
    stats.CopyNotSavableStats(*this);
    return stats;
}

float ItemData::GetPrice(int level, RarityType rarity) const
{
    const ConfigurationData& tuning = Configuration();
    const int base = IsPricedInPremium(rarity) ? PricePremium : PriceScrap;
    const float raw = static_cast<float>(base) +
                      tuning.ItemPriceLevelMultiplier * static_cast<float>(SaturatingMultiply(level, base));
    return raw * ByRarity(rarity,
                          {tuning.ItemPriceCommonMultiplier, tuning.ItemPriceRareMultiplier,
                           tuning.ItemPriceEpicMultiplier, tuning.ItemPriceLegendaryMultiplier},
                          1.0f);
}

int ItemData::GetUpgradeCostMaterial(int level)
{
    const ConfigurationData& tuning = Configuration();
    return UpgradeCost(level, tuning.ItemUpgradeMatCostBase, tuning.ItemUpgradeMatCostExp,
                       tuning.ItemUpgradeMatCostDiv);
}

int ItemData::GetUpgradeCostDust(int level)
{
    const ConfigurationData& tuning = Configuration();
    return UpgradeCost(level, tuning.ItemUpgradeDustCostBase, tuning.ItemUpgradeDustCostExp,
                       tuning.ItemUpgradeDustCostDiv);
}

int ItemData::GetRefundAmountMaterial(int level, int startingLevel, RarityType rarity) const
{
    const float ratio = IsPricedInPremium(rarity) ? Configuration().ItemRefundPremiumToScrapRatio : 1;
    const float total = ratio * GetPrice(startingLevel, rarity) +
                        static_cast<float>(SumOfUpgradeCosts(startingLevel, level, &GetUpgradeCostMaterial));
    return TruncateToInt(total * MaterialRefundShare);
}

int ItemData::GetRefundAmountDust(int level, int startingLevel) const
{
    return SumOfUpgradeCosts(startingLevel, level, &GetUpgradeCostDust) / DustRefundDivisor;
}

StatRange ItemData::GetMinMaxStat(ItemStatType type, RarityType rarity, int level) const
{
    const std::optional<StatRange> range = BaseStats.GetBaseRange(rarity, type);
    if (!range) {
        Log::Error("Failed to get item stat of type: {}", type);
        return {};
    }
    return {Item::ItemStats::GetScaledStat(level, range->Min, type),
            Item::ItemStats::GetScaledStat(level, range->Max, type)};
}

std::string ItemData::GetMinMaxValues(ItemStatType type, RarityType rarity, int level) const
{
    // An item with a single stat has no second one to tell of.
    if (type == ItemStatType::Empty) {
        return "";
    }
    if (type == ItemStatType::Perk) {
        const auto perk = Tables().PerkData.Data.GetOr(BaseStats.Perk);
        return perk && !perk->GetDescriptionsValues().empty() ? perk->GetDescriptionsValues().front() : "";
    }
    const StatRange range = GetMinMaxStat(type, rarity, level);
    const float scale = Item::ItemStats::IsStatPercentage(type) ? 100 : 1;
    return Format(range.Min == range.Max ? "{0:0}" : "{0:0}-{1:0}", range.Min * scale, range.Max * scale);
}

void ItemDataParser::Load(const Json& json)
{
    DataMap<ItemData> items;
    ForEachEntry(json, [&](const std::string& id, const Json& row) {
        items.Set(id, std::make_shared<ItemData>(ReadItem(row)));
    });
    SetData(std::move(items));
}

} // namespace Qel::GameData
