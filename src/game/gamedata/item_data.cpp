/*
 * Prices items, works out upgrade costs and refunds, and turns the stat bounds of a record into
 * ranges, rolled values and display text. Stat questions all pass through GetBaseRange, which
 * yields level 0 bounds; GetMinMaxStat then scales these to a level and GetMinMaxValues formats
 * them. Prices and costs take their multipliers from the shared configuration at each call.
 * Loading reads each row twice, once for the item and once for its stats.
 */
#include "game/gamedata/item_data.h"

#include "foundation/format.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "game/gamedata/by_rarity.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/table_reading.h"
#include "game/gamedata/upgrade_curves.h"
#include "game/heroes/item/item_stats.h"

#include <array>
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

// Both GetPrice and GetRefundAmountMaterial rely on this test, so the base price and the ratio
// that converts it always agree for a rarity.
bool IsPricedInPremium(RarityType rarity)
{
    return rarity == RarityType::Epic || rarity == RarityType::Legendary;
}

/// `bounds` hold Min and Max for Common, then for Rare, Epic and Legendary.
float BoundOf(RarityType rarity, bool minValue, const std::array<float, 8>& bounds)
{
    // The rarity picks a pair and `minValue` the place in it: the Max of Epic is at 2 * 2 + 1 = 5.
    // A rarity outside the four falls back to pair 0, Common.
    const auto pair = ByRarity<std::size_t>(rarity, {0, 1, 2, 3}, 0);
    return bounds[pair * 2 + (minValue ? 0 : 1)];
}

ItemData ReadItem(const Json& row)
{
    auto item = FromJson<ItemData>(row, JsonErrors::SkipMember);
    // The stat columns lie in the same row as the item's own, and ItemData does not list BaseStats
    // among its JSON members, so they need this second read. Without it every stat would keep its
    // default.
    ReadJson(row, item.BaseStats, JsonErrors::SkipMember);
    return item;
}

} // namespace

// This getter and those below differ only in the members they pass. The list must run from Common
// to Legendary with Min before Max; since all are floats, a swapped pair would still compile and
// give wrong bounds.
float ItemStatData::GetBaseHealth(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinHealthCommon, MaxHealthCommon, MinHealthRare, MaxHealthRare, MinHealthEpic, MaxHealthEpic,
                    MinHealthLegendary, MaxHealthLegendary});
}

float ItemStatData::GetBaseDamage(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinDamageCommon, MaxDamageCommon, MinDamageRare, MaxDamageRare, MinDamageEpic, MaxDamageEpic,
                    MinDamageLegendary, MaxDamageLegendary});
}

float ItemStatData::GetBaseArmour(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinArmourCommon, MaxArmourCommon, MinArmourRare, MaxArmourRare, MinArmourEpic, MaxArmourEpic,
                    MinArmourLegendary, MaxArmourLegendary});
}

float ItemStatData::GetBaseSpeed(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinSpeedCommon, MaxSpeedCommon, MinSpeedRare, MaxSpeedRare, MinSpeedEpic, MaxSpeedEpic,
                    MinSpeedLegendary, MaxSpeedLegendary});
}

float ItemStatData::GetBaseCritChance(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinCritChanceCommon, MaxCritChanceCommon, MinCritChanceRare, MaxCritChanceRare, MinCritChanceEpic,
                    MaxCritChanceEpic, MinCritChanceLegendary, MaxCritChanceLegendary});
}

float ItemStatData::GetBaseCritDamage(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinCritDamageCommon, MaxCritDamageCommon, MinCritDamageRare, MaxCritDamageRare, MinCritDamageEpic,
                    MaxCritDamageEpic, MinCritDamageLegendary, MaxCritDamageLegendary});
}

float ItemStatData::GetBaseDodgeChance(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinDodgeChanceCommon, MaxDodgeChanceCommon, MinDodgeChanceRare, MaxDodgeChanceRare,
                    MinDodgeChanceEpic, MaxDodgeChanceEpic, MinDodgeChanceLegendary, MaxDodgeChanceLegendary});
}

float ItemStatData::GetBaseBlockChance(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinBlockChanceCommon, MaxBlockChanceCommon, MinBlockChanceRare, MaxBlockChanceRare,
                    MinBlockChanceEpic, MaxBlockChanceEpic, MinBlockChanceLegendary, MaxBlockChanceLegendary});
}

float ItemStatData::GetBaseBlockAmount(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinBlockAmountCommon, MaxBlockAmountCommon, MinBlockAmountRare, MaxBlockAmountRare,
                    MinBlockAmountEpic, MaxBlockAmountEpic, MinBlockAmountLegendary, MaxBlockAmountLegendary});
}

float ItemStatData::GetBaseResistance(RarityType rarity, bool minValue) const
{
    return BoundOf(rarity, minValue,
                   {MinResistanceCommon, MaxResistanceCommon, MinResistanceRare, MaxResistanceRare, MinResistanceEpic,
                    MaxResistanceEpic, MinResistanceLegendary, MaxResistanceLegendary});
}

// Ranged stats go through the table of getters, flat ones through the switch. An empty result
// tells the caller that the stat has no number, which is not the same as a range of 0 to 0.
std::optional<StatRange> ItemStatData::GetBaseRange(RarityType rarity, ItemStatType statType) const
{
    using Bound = float (ItemStatData::*)(RarityType, bool) const;
    // In the order of ItemStatType, whose first ten are the ranged stats.
    static constexpr std::array<Bound, 10> RangedStats = {
        &ItemStatData::GetBaseDamage,      &ItemStatData::GetBaseHealth,      &ItemStatData::GetBaseSpeed,
        &ItemStatData::GetBaseCritChance,  &ItemStatData::GetBaseCritDamage,  &ItemStatData::GetBaseArmour,
        &ItemStatData::GetBaseDodgeChance, &ItemStatData::GetBaseBlockChance, &ItemStatData::GetBaseBlockAmount,
        &ItemStatData::GetBaseResistance};
    // The enum value is the index into the table, so reordering ItemStatType means reordering
    // RangedStats too. The unsigned cast also sends a negative value past the end and on to the
    // switch.
    if (const auto stat = static_cast<std::size_t>(statType); stat < RangedStats.size()) {
        const Bound bound = RangedStats[stat];
        return StatRange{(this->*bound)(rarity, true), (this->*bound)(rarity, false)};
    }
    // Equal bounds let callers treat flat stats like ranged ones: the roll is multiplied by a
    // width of 0 and has no effect.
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

// Interpolates linearly: bounds of 10 and 20 with a roll of 0.25 give 12.5. A stat without a range
// gives 0. The roll is not clamped, so one outside 0 to 1 leaves the range.
float ItemStatData::GetStatValue(RarityType rarity, ItemStatType statType, float statRoll) const
{
    const StatRange range = GetBaseRange(rarity, statType).value_or(StatRange{});
    return range.Min + (range.Max - range.Min) * statRoll;
}

// Only the position within the range is rolled here, not the value, so the same roll can be
// applied to whichever stat and rarity the item has.
Item::ItemStats ItemStatData::Roll() const
{
    Item::ItemStats stats;
    stats.FirstStatRoll = Random::Shared().Value();
    stats.SecondStatRoll = Random::Shared().Value();
    stats.CopyNotSavableStats(*this);
    return stats;
}

// With a base of 100, level 5, a level multiplier of 0.1 and a rarity multiplier of 2, the price
// is (100 + 0.1 * 500) * 2 = 300. At level 0 only the base and the rarity count. The product of
// level and base is formed in integers and saturates rather than overflowing.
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

// Being static, this and GetUpgradeCostDust can be handed to SumOfUpgradeCosts as plain function
// pointers. The cost depends on the level and the configuration alone.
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
    // The ratio converts a premium price into scrap before it is added to the upgrade costs, which
    // are not converted. For an Epic item priced 50 with a ratio of 4 and upgrades of 100, the
    // total is 300 and the refund 75.
    const float ratio = IsPricedInPremium(rarity) ? Configuration().ItemRefundPremiumToScrapRatio : 1;
    // The price is taken at the starting level, because the levels above it are already counted as
    // upgrades.
    const float total = ratio * GetPrice(startingLevel, rarity) +
                        static_cast<float>(SumOfUpgradeCosts(startingLevel, level, &GetUpgradeCostMaterial));
    return TruncateToInt(total * MaterialRefundShare);
}

int ItemData::GetRefundAmountDust(int level, int startingLevel) const
{
    // Integer division drops the remainder: a sum of 15 gives back 7.
    return SumOfUpgradeCosts(startingLevel, level, &GetUpgradeCostDust) / DustRefundDivisor;
}

StatRange ItemData::GetMinMaxStat(ItemStatType type, RarityType rarity, int level) const
{
    // Perk and Empty have no range, so asking for them here logs an error and yields 0 to 0.
    // GetMinMaxValues answers both before it gets this far.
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
        // A perk shows the first of its description values, whatever the rarity and level. An
        // unknown perk, or one without values, shows nothing.
        const auto perk = Tables().PerkData.Data.GetOr(BaseStats.Perk);
        return perk && !perk->GetDescriptionsValues().empty() ? perk->GetDescriptionsValues().front() : "";
    }
    const StatRange range = GetMinMaxStat(type, rarity, level);
    // Percentage stats are stored as fractions, so 0.12 to 0.18 reads "12-18".
    const float scale = Item::ItemStats::IsStatPercentage(type) ? 100 : 1;
    // Bounds that read the same, however far apart they lie unrounded, read as one value.
    const std::string low = Format("{0:0}", range.Min * scale);
    // Bounds of 12.1 and 12.4 both read "12", and a single "12" is returned.
    const std::string high = Format("{0:0}", range.Max * scale);
    return low == high ? low : low + "-" + high;
}

void ItemDataParser::Load(const Json& json)
{
    // The map is filled completely before SetData hands it over, so the parser's data is not set
    // from a half-read table.
    DataMap<ItemData> items;
    ForEachEntry(json, [&](const std::string& id, const Json& row) {
        items.Set(id, std::make_shared<ItemData>(ReadItem(row)));
    });
    SetData(std::move(items));
}

} // namespace Qel::GameData
