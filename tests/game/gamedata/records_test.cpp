/*
 * Feeds small JSON texts to the record tables and checks what the records then answer: levels,
 * prices, refunds, item ranges, offers and grouped rewards. The tables are reached through the
 * shared Tables() holder, so a test parses the rows it relies on before it asks for a result.
 * Multipliers and cost factors come from ConfigurationData and not from the record, which is why
 * the price tests fill that table first. The offer tests go further: a purchase count ends up in
 * the shared save, and bus messages carry that count out and drive the level of a hero on offer.
 */
#include "foundation/bus.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/events/game_data_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/daily_rewards_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/game_version_data.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/gamedata/pvp_bot_data.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

namespace Qel::GameData {
namespace {

using testing::ElementsAre;

TEST(GameVersions, CompareByNumberAndOnlyAtEqualLength)
{
    // As text "1.10.0" would sort before "1.9.9"; compared as numbers, part by part, 10 beats 9.
    EXPECT_TRUE(GameVersion("1.10.0") > GameVersion("1.9.9"));
    EXPECT_FALSE(GameVersion("2.0") < GameVersion("2.0"));
    EXPECT_FALSE(GameVersion("2.0") < GameVersion("2.0.1"));
    // A part may have a space in front, so " 2" reads as 2, but a part with a stray letter, "3b",
    // counts as 0.
    EXPECT_EQ(GameVersion("1. 2.3b").ToString(), "1.2.0");
}

TEST(BuildingTables, ChainsGiveLevelsRefundsAndLimits)
{
    BuildingDataParser& buildings = Tables().BuildingData;
    // The chain a, b, c is given out of order, so levels can only be worked out once the whole
    // table is read. The MatCost inside Notes belongs to the nested object and must not replace
    // the 100 of the building itself.
    buildings.ParseText(R"({
        "c": {"BaseVersion": false, "MatCost": 31},
        "a": {"Type": 1, "Notes": {"MatCost": 1}, "MatCost": 100, "UpgradeId": "b", "Limit": 7},
        "b": {"BaseVersion": false, "MatCost": 50, "UpgradeId": "c"},
        "lone": {"Type": 13}})");
    std::vector<std::array<int, 3>> derived;
    for (const auto& [id, building] : buildings.Data) {
        derived.push_back({building->Level, building->MaxLevel, building->RefundAmount});
    }
    // Rows keep the order of the text: c, a, b, lone. A refund is half of all that was spent along
    // the chain, rounded down: a gives 100 / 2 = 50, b gives 150 / 2 = 75, and c gives 181 / 2 =
    // 90.
    EXPECT_EQ(derived, (std::vector<std::array<int, 3>>{{2, 2, 90}, {0, 2, 50}, {1, 2, 75}, {0, 0, 0}}));
    // Asking for level 0 yields b, whose own Level is 1, and asking for 9, past the end of the
    // chain, yields the last building, c.
    EXPECT_EQ(buildings.GetBuildingDataOfLevel(0, Base::BuildingType::Council)->Id, "b");
    EXPECT_EQ(buildings.GetBuildingDataOfLevel(9, Base::BuildingType::Council)->Id, "c");
    EXPECT_FALSE(buildings.GetBuildingDataOfLevel(0, Base::BuildingType::Dungeon));

    // A limit row may name the building type by number or by name; "1" and "Council" both apply to
    // building a here.
    Tables().CouncilLimitsData.ParseText(R"({"3": {"1": {"Limit": 30}}, "1": {"Council": {"Limit": 10}}, "2": {}})");
    // The nearest row at or below the level that mentions the type decides. Level 0 has none, so
    // the building's own Limit of 7 holds; level 2 has an empty row and falls back to row 1,
    // giving 10; level 5 uses row 3, giving 30.
    for (const auto& [level, limit] : {std::pair{0, 7}, {2, 10}, {5, 30}}) {
        EXPECT_EQ(Tables().CouncilLimitsData.GetLimit(level, *buildings.Data["a"]), limit);
    }
}

TEST(HeroTables, PricesAndEvolution)
{
    Tables().ConfigurationData.ParseText(R"({"HeroPriceRareMultiplier": 0.5})");
    Tables().HeroData.ParseText(R"({"a": {"Rarity": "Rare", "BasePrice": 201}, "b": {"Rarity": 99, "BasePrice": 10}})");
    // The multiplier is applied per level: 201 x (1 + 0.5 x 3) = 502.5, which becomes 502. The
    // unknown rarity 99 is accepted and priced as with a multiplier of 1: 10 x (1 + 3) = 40.
    EXPECT_EQ(Tables().HeroData.Data["a"]->GetPrice(3), 502);
    EXPECT_EQ(Tables().HeroData.Data["b"]->GetPrice(3), 40);

    // EvolveRanks sits beside the cost rows in the same object, so the parser has to keep it out
    // of EvolveCosts.
    Tables().HeroEvolveData.ParseText(R"({"a": [5, 6], "EvolveRanks": [10]})");
    EXPECT_THAT(Tables().HeroEvolveData.Data.EvolveRanks, ElementsAre(10));
    EXPECT_EQ(Tables().HeroEvolveData.Data.EvolveCosts.Values(), (std::vector<std::vector<int>>{{5, 6}}));
}

TEST(ItemTables, RangesScaleAndFaultyMembersAreSkipped)
{
    // The rows arrive out of order, and their order matters: doubling comes first and the step
    // without a factor second. A null factor counts as no factor.
    Tables().ItemScalingData.ParseText(R"([{"Level": 3, "Damage": null}, {"Level": 2, "Damage": 2}])");
    // Members of the wrong type are passed over and leave the rest of the row intact. Names match
    // whatever their case, as maxdamagerare shows.
    Tables().ItemData.ParseText(R"({"bow": {"MaxLevel": "many", "MinDamageRare": 10, "maxdamagerare": 20,
        "MinCritDamageCommon": 0.25, "MaxCritDamageCommon": [], "ApplyStatusOnHitChance": 0.2,
        "MinResistanceRare": 0.031, "MaxResistanceRare": 0.034}})");
    const ItemData& bow = *Tables().ItemData.Data["bow"];
    EXPECT_EQ(bow.MaxLevel, 0);
    // The last argument is the roll between the two bounds: 10 + 0.5 x (20 - 10) = 15.
    EXPECT_EQ(bow.BaseStats.GetStatValue(RarityType::Rare, ItemStatType::Damage, 0.5f), 15);
    EXPECT_EQ(bow.BaseStats.GetStatValue(RarityType::None, ItemStatType::CritDamage, 0), 0.25f);
    // Two steps at level 2: 10 x 2 + 1 = 21 and 20 x 2 + 1 = 41. With the rows left unsorted it
    // would be (10 + 1) x 2 = 22.
    EXPECT_EQ(bow.GetMinMaxValues(ItemStatType::Damage, RarityType::Rare, 2), "21-41");
    // Fractions are shown as percentages: 0.2 gains a hundredth in one step and reads 21. The
    // chance has a single value, so there is no dash.
    EXPECT_EQ(bow.GetMinMaxValues(ItemStatType::ApplyEffect, RarityType::Epic, 1), "21");
    EXPECT_EQ(bow.GetMinMaxValues(ItemStatType::Damage, RarityType::Rare, 3), "21-41") << "a level without a row";
    // Two steps lift 0.031 and 0.034 to 0.051 and 0.054; both read 5, and the range shrinks to one
    // number.
    EXPECT_EQ(bow.GetMinMaxValues(ItemStatType::Resistance, RarityType::Rare, 2), "5") << "bounds that read the same";
}

TEST(ItemTables, EachRarityRollsWithinItsOwnColumnsAndAnyOtherWithinTheCommonOnes)
{
    // Every column of the table gets a value of its own, so that a bound read from a neighbour shows.
    const std::vector<ItemStatType> ranged = {
        ItemStatType::Damage,      ItemStatType::Health,    ItemStatType::Speed,       ItemStatType::CritChance,
        ItemStatType::CritDamage,  ItemStatType::Armour,    ItemStatType::DodgeChance, ItemStatType::BlockChance,
        ItemStatType::BlockAmount, ItemStatType::Resistance};
    const std::vector<RarityType> rarities = {RarityType::Common, RarityType::Rare, RarityType::Epic,
                                              RarityType::Legendary};
    // Builds a column name such as MinDamageRare from the enum names, so those names have to match
    // the table's columns.
    const auto column = [](std::string_view bound, ItemStatType stat, RarityType rarity) {
        return fmt::format("{}{}{}", bound, EnumName(stat), EnumName(rarity));
    };
    std::map<std::string, float> values;
    std::string row;
    for (const ItemStatType stat : ranged) {
        for (const RarityType rarity : rarities) {
            for (const std::string_view bound : {"Min", "Max"}) {
                // The size is read before the next line inserts the entry, so the values run from
                // 1 to 80. Floats hold these whole numbers exactly, which lets the checks below
                // use plain equality.
                const float value = static_cast<float>(values.size() + 1);
                values[column(bound, stat, rarity)] = value;
                row += fmt::format("{}\"{}\": {}", row.empty() ? "" : ", ", column(bound, stat, rarity), value);
            }
        }
    }
    Tables().ItemData.ParseText("{\"charm\": {" + row + "}}");
    const ItemStatData& stats = Tables().ItemData.Data["charm"]->BaseStats;

    for (const ItemStatType stat : ranged) {
        for (const RarityType rarity :
             {RarityType::Common, RarityType::Rare, RarityType::Epic, RarityType::Legendary, RarityType::None}) {
            const RarityType columns = rarity == RarityType::None ? RarityType::Common : rarity;
            // A roll of 0 must give the lower bound itself and a roll of 1 the upper one.
            EXPECT_EQ(stats.GetStatValue(rarity, stat, 0), values[column("Min", stat, columns)])
                << EnumName(stat) << " " << EnumName(rarity);
            EXPECT_EQ(stats.GetStatValue(rarity, stat, 1), values[column("Max", stat, columns)])
                << EnumName(stat) << " " << EnumName(rarity);
        }
    }
    // The flag picks the bound: true for the minimum, false for the maximum.
    EXPECT_EQ(stats.GetBaseBlockAmount(RarityType::Epic, true), values["MinBlockAmountEpic"]);
    EXPECT_EQ(stats.GetBaseResistance(RarityType::None, false), values["MaxResistanceCommon"]);
}

TEST(ItemTables, AStepWithoutAFactorAddsAPointToWholeStatsAndAHundredthToTheOthers)
{
    const ItemScalingData none{};
    const ItemScalingData half{.Damage = 1.5f, .CritChance = 1.5f};
    struct Case {
        const ItemScalingData& Row;
        float Stat;
        ItemStatType Type;
        float Scaled;
    };
    // A stat of 0 stays 0 with or without a factor, so scaling never gives an item a stat it
    // lacks. A factor multiplies, as in 4 x 1.5 = 6, and Perk is left as it is.
    for (const Case& c : {Case{none, 0, ItemStatType::Damage, 0}, Case{half, 0, ItemStatType::Damage, 0},
                          Case{none, 5, ItemStatType::Damage, 6}, Case{none, 5, ItemStatType::Armour, 6},
                          Case{none, 5, ItemStatType::Speed, 5.01f}, Case{none, 0.2f, ItemStatType::CritChance, 0.21f},
                          Case{half, 0.2f, ItemStatType::CritChance, 0.3f}, Case{half, 4, ItemStatType::Damage, 6},
                          Case{half, 4, ItemStatType::Perk, 4}}) {
        EXPECT_FLOAT_EQ(c.Row.GetStatScaling(c.Stat, c.Type), c.Scaled) << EnumName(c.Type) << " " << c.Stat;
    }
}

TEST(ItemTables, PricesAndRefunds)
{
    Tables().ConfigurationData.ParseText(R"({"ItemPriceLevelMultiplier": 0.5, "ItemPriceEpicMultiplier": 2,
        "ItemRefundPremiumToScrapRatio": 10, "ItemUpgradeMatCostBase": 10, "ItemUpgradeMatCostExp": 2,
        "ItemUpgradeMatCostDiv": 2, "ItemUpgradeDustCostBase": 2, "ItemUpgradeDustCostExp": 1, "ItemUpgradeDustCostDiv": 1})");
    // Without a rarity the scrap price counts, 100 x (1 + 0.5 x 2) = 200. Epic starts from the
    // premium price and adds its own multiplier: 8 x 2 x (1 + 0.5 x 2) = 32.
    const ItemData item{.PriceScrap = 100, .PricePremium = 8};
    EXPECT_EQ(item.GetPrice(2, RarityType::None), 200);
    EXPECT_EQ(item.GetPrice(2, RarityType::Epic), 32);
    // A quarter of 10 x 32, and of the upgrades from levels 2, 3 and 4, each at its own price: 12, 14.5 (which
    // rounds to 14) and 18. Pricing every step at the present level would give back more than was paid.
    EXPECT_EQ(item.GetRefundAmountMaterial(5, 2, RarityType::Epic), (320 + 12 + 14 + 18) / 4);
    EXPECT_EQ(item.GetRefundAmountMaterial(2, 2, RarityType::Epic), 320 / 4);
    // A dust step costs 2 plus the level, so going from 2 to 5 costs 4, 5 and 6, and half of 15
    // rounds down to 7.
    EXPECT_EQ(item.GetRefundAmountDust(5, 2), (4 + 5 + 6) / 2);
    EXPECT_EQ(item.GetRefundAmountDust(3, 2), 4 / 2);
    // A present level below the starting one means no steps, not a negative refund.
    EXPECT_EQ(item.GetRefundAmountDust(2, 5), 0);
}

TEST(OfferTables, PurchasesAreCountedInTheSave)
{
    Tables().IAPData.ParseText(R"({"pack": {"MaxPurchaseCount": 2, "DiscountEndTime": "2030-01-01T00:00:00Z"}})");
    const IAPData& pack = *Tables().IAPData.Data["pack"];
    Owner owner;
    std::vector<int> counts;
    Bus::Subscribe<Events::OnIAPPurchasedCountChanged>(
        owner, [&](const Events::OnIAPPurchasedCountChanged& message) { counts.push_back(message.Count); });
    pack.TrackPurchase();
    EXPECT_FALSE(pack.PurchasesMaxedOut());
    pack.TrackPurchase();
    EXPECT_TRUE(pack.PurchasesMaxedOut());
    EXPECT_THAT(counts, ElementsAre(1, 2));
    // The count is kept in the save under the offer's id with ".purchased" added; the expected 1
    // and 2 hold only if that entry starts at zero.
    EXPECT_EQ(UserData::SaveData::Instance().ReadDataAsInt("pack.purchased", 0), 2);
}

TEST(OfferTables, AHeroWithoutALevelFollowsThePlayerUntilItIsGranted)
{
    const auto setLeastLevel = [](int level) {
        // The text passes through fmt, so the JSON's own braces are doubled.
        Tables().ConfigurationData.ParseText(fmt::format(R"({{"IAPHeroBundleMinLevel": {}}})", level));
    };
    Tables().IAPRewardData.ParseText(R"({"pack": {"Heroes": "a, b:7", "Items": "bow, hat:3:2"}})");
    // The hero table comes after the reward that names the hero, and the rarity is still found.
    Tables().HeroData.ParseText(R"({"a": {"Rarity": "Epic"}})");
    const IAPRewardData& pack = *Tables().IAPRewardData.Data["pack"];
    IIAPRewardRollInfo& hero = *pack.Heroes.at(0);
    EXPECT_EQ(hero.GetRarity(), RarityType::Epic);
    EXPECT_EQ(pack.Items.at(1)->GetRarity(), RarityType::Epic);

    setLeastLevel(4);
    // A hero acquired from "iap_shop" leaves the level unset; it takes LoadingActionsComplete to
    // set it, here to the configured least level. Hero b has its level in the row and keeps 7.
    Bus::Publish(Events::HeroAcquired{.Source = "iap_shop"});
    EXPECT_EQ(hero.GetLevel(), 0);
    Bus::Publish(Events::LoadingActionsComplete{});
    EXPECT_EQ(hero.GetLevel(), 4);
    EXPECT_EQ(pack.Heroes.at(1)->GetLevel(), 7);
    // CleanUp ends the following: the later message and the raised least level of 9 no longer move
    // the hero from 4.
    hero.CleanUp();
    setLeastLevel(9);
    Bus::Publish(Events::HeroLeveledUp{});
    EXPECT_EQ(hero.GetLevel(), 4);
}

TEST(RewardTables, RowsAreGrouped)
{
    Tables().GiftRewardsData.ParseText(R"([
        {"Id": "gift", "Type": "Resources", "RewardId": "FriendCoins", "Count": 5},
        {"Id": "gift", "Type": "Resources", "RewardId": "friendcoins", "Count": 2},
        {"Id": "gift", "Type": "Resources", "RewardId": "Premium", "Count": 10}])");
    // Only friend coins count, 5 + 2 = 7, with the RewardId matched in either case; the 10 Premium
    // are left out.
    EXPECT_EQ(Tables().GiftRewardsData.Data["gift"]->GetCurrencyValue(), 7);

    Tables().DailyRewardsData.ParseText(
        R"([{"Month": 1, "Day": 2}, {"Month": 2, "Day": 1}, {"Month": 1, "Day": 2, "Count": 9}])");
    // Keyed by month, then day. Rows for the same day collect in the order of the text, even with
    // another month's row between them.
    EXPECT_EQ(Tables().DailyRewardsData.Data[1][2].at(1).Count, 9);

    // The nested Name must not be taken for the bot's own.
    Tables().PvPBotsData.ParseText(R"([{"Notes": {"Name": "no"}, "Name": "Moss"}])");
    ASSERT_EQ(Tables().PvPBotsData.Data.size(), 1u);
    EXPECT_EQ(Tables().PvPBotsData.Data[0]->Name, "Moss");
}

} // namespace
} // namespace Qel::GameData
