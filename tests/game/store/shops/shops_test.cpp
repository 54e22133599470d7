// The tavern and the market: what they offer, when they refresh, what they keep, and what a purchase takes and gives.
#include "game/base/buildings/estate_fixture.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/store/shops/shop_building.h"
#include "game/store/shops/shop_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace Qel::Testing {
namespace {

using Base::HeroShopBuilding;
using Base::ItemShopBuilding;
using Base::ShopBuilding;
using testing::ElementsAre;

// Has to equal HeroShopRefreshTime and ItemShopRefreshTime in the fixture's configuration, as the
// expected times are counted in it.
constexpr int Period = 3600;

// The tables leave the draws little or no choice, so that offers and levels can be written out as
// plain values. The offers and their flags live in the building, while purchases go through the
// ShopManager's shop for it.
class Shops : public EstateFixture {
protected:
    Shops()
    {
        // Each smallest delta equals its largest, which takes chance out of the levels: a hero is
        // offered 0, 1 or 2 levels below the strongest one, by rarity. BaseHeroStorage is the
        // roster's size that the full roster test counts on.
        Configure(R"({"HeroShopRefreshTime": 3600, "HeroShopRefreshCost": 20, "ItemShopRefreshTime": 3600,
            "ItemShopRefreshCost": 10, "HeroShopOfferLevelDeltaMinCommon": 0, "HeroShopOfferLevelDeltaMaxCommon": 0,
            "HeroShopOfferLevelDeltaMinRare": 1, "HeroShopOfferLevelDeltaMaxRare": 1,
            "HeroShopOfferLevelDeltaMinEpic": 2, "HeroShopOfferLevelDeltaMaxEpic": 2, "HeroPriceCommonMultiplier": 0,
            "BaseHeroStorage": 5, "ItemPriceCommonMultiplier": 1, "ItemPriceRareMultiplier": 1,
            "ItemPriceEpicMultiplier": 1})");
        // Twenty equal levels, so the level of an offer changes none of these stats.
        Json levels = Json::Array();
        for (int level = 0; level < 20; ++level) {
            levels.Append(Json::Object({{"Health", 300}, {"Damage", 50}, {"Armour", 20}, {"Speed", 10}}));
        }
        Json heroes = Json::Parse(R"({
            "breacher": {"Rarity": "Common", "BasePrice": 50, "ShopCurrency": "Food"},
            "ada": {"Rarity": "Common", "BasePrice": 100, "ShopCurrency": "Food"},
            "cy": {"Rarity": "Rare", "BasePrice": 30, "ShopCurrency": "Premium"},
            "di": {"Rarity": "Epic", "BasePrice": 40, "ShopCurrency": "Premium"},
            "ed": {"Rarity": "Legendary", "BasePrice": 90, "ShopCurrency": "Premium"}})");
        for (auto& [id, hero] : heroes.Members()) {
            hero.Set("Levels", levels);
            hero.Set("Class", "Offence");
        }
        Table("heroMain", heroes.Write());
        // The tavern draws from this list, not from the whole hero table. Taking an id out here is
        // enough to keep that hero from being offered.
        Table("tavern", R"(["breacher", "ada", "cy", "di", "ed"])");
        // Only the sword is Buyable, so it fills every slot of the market.
        Table("items", R"({
            "sword": {"Type": "Weapon", "FirstStatType": "Damage", "SecondStatType": "Empty", "MaxLevel": 4,
                      "PriceScrap": 30, "PricePremium": 3, "Buyable": true},
            "bun": {"Type": "Medicine", "FirstStatType": "Health", "SecondStatType": "Empty", "MaxLevel": 9}})");
        // These deltas are added to the strongest hero's level, and the sum is then held between 0
        // and the item's MaxLevel. With no hero the count starts from 0: common 0 + 5 becomes 4,
        // rare 0 - 9 becomes 0, epic stays 0.
        Table("item_level_scaling", R"({"MarketRewardsCommonMin": 5, "MarketRewardsCommonMax": 5,
            "MarketRewardsRareMin": -9, "MarketRewardsRareMax": -9, "MarketRewardsEpicMin": 0,
            "MarketRewardsEpicMax": 0})");
        Purse().SetCurrency(CurrencyType::Food, 1000);
        // Has to come before a tavern is built, as the first offers and the countdown depend on
        // this chapter.
        FinishRecruit();
    }

    static void FinishRecruit(bool done = true)
    {
        // Writing the save does not reach the manager by itself; ReadSaveData below makes it take
        // the new list. The unfinished case still names another chapter, so it is Recruit that is
        // missing and not the whole list.
        SaveData::Instance().WriteData(Onboarding::TutorialManager::CompletedChaptersSaveKey,
                                       done ? R"(["Recruit"])" : R"(["Rescue"])");
        Onboarding::TutorialManager::Instance().ReadSaveData();
    }

    // The ids come in slot order. When every pool has a hero, that is common, rare, epic; an empty
    // pool leaves no gap, and the later offers move up.
    static std::vector<std::string> Offered(const ShopBuilding& shop)
    {
        std::vector<std::string> ids;
        for (const auto& offer : shop.SelectedItems) {
            ids.push_back(offer.Id);
        }
        return ids;
    }

    static const Shop::IShop& Tavern()
    {
        return Shop::ShopManager::Instance().Get(Shop::ShopManager::ShopTypes::Tavern);
    }
    static const Shop::IShop& Market()
    {
        return Shop::ShopManager::Instance().Get(Shop::ShopManager::ShopTypes::Market);
    }
    static int Balance(CurrencyType type) { return Purse().GetCurrency(type); }
};

TEST_F(Shops, TavernOffersACommonARareAndAnEpicHeroNobodyOwns)
{
    Recruit("ada", 5);
    // The first offers are drawn as the building is set up, so whoever should count as owned has
    // to be recruited before this line.
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    // With one common hero left, the draw of the epic pool alone is open.
    ASSERT_EQ(tavern->SelectedItems.size(), 3u);
    EXPECT_EQ(Offered(*tavern)[0], "breacher");
    EXPECT_EQ(Offered(*tavern)[1], "cy");
    // The epic pool takes in the legendary hero too, hence two possible answers.
    EXPECT_THAT(Offered(*tavern)[2], testing::AnyOf("di", "ed"));
    // Levels fall below the strongest hero by the delta of their rarity.
    EXPECT_EQ(tavern->SelectedItems[0].Level, 5);
    // The strongest hero is at level 5: a rare offer gets 5 - 1 = 4, an epic one 5 - 2 = 3.
    EXPECT_EQ(tavern->SelectedItems[1].Level, 4);
    EXPECT_EQ(tavern->SelectedItems[2].Level, 3);
    EXPECT_THAT(tavern->BoughtItems, ElementsAre(false, false, false));

    // Only the legendary left: it moves up to the first slot, and nothing else could come.
    for (const char* id : {"breacher", "cy", "di"}) {
        Recruit(id);
    }
    // The second argument ends up as the change_type of the event checked below.
    tavern->Refresh(false, "premium");
    EXPECT_THAT(Offered(*tavern), ElementsAre("ed"));
    // "ed" has no owner yet, but already stands on offer, so a further refresh could bring nobody
    // new.
    EXPECT_FALSE(tavern->HasNotOwnedItems());
    EXPECT_EQ(LastEvent("heroes_for_sale_change"), R"({"change_type":"premium","missions_finished":0})");
}

TEST_F(Shops, BeforeTheFirstRecruitTheTavernOffersTheGuidesHeroAndStandsStill)
{
    // Set before the building stands, because its first offers are drawn right then.
    FinishRecruit(false);
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    // Two common heroes are candidates, and still the first slot is certain: before the chapter is
    // done there is no draw for it.
    EXPECT_EQ(Offered(*tavern).front(), "breacher");
    Pass(5s);
    // After five seconds the whole period is still left, so the countdown does not run yet.
    EXPECT_EQ(tavern->GetOfferRemainaingTime(), Period);

    // Without her among the candidates no other common hero takes her place.
    Recruit("breacher");
    SaveData::Instance().DataHero.erase("breacher");
    // "ada" is common, free and on the list, but the common slot is kept for "breacher" alone. It
    // stays empty, and the rare "cy" moves up to the front.
    Table("tavern", R"(["ada", "cy"])");
    tavern->Refresh(false, "free");
    EXPECT_THAT(Offered(*tavern), ElementsAre("cy"));
}

TEST_F(Shops, RefreshesKeepToTheirGridAcrossAClosedGame)
{
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    // The flag marks this set of offers: a refresh clears it, so it shows below whether one has
    // happened.
    tavern->SetBought(1);
    const std::vector<std::string> before = Offered(*tavern);
    const DateTime rolled = tavern->LastRefreshTime;

    // Half a period later the offers and the flag are still there.
    Restart(1800s);
    // A restart builds the estate anew, so the shop has to be fetched again; the old pointer
    // belongs to the closed game. The cast is unchecked and relies on the id being a tavern's.
    auto loaded = std::static_pointer_cast<HeroShopBuilding>(At("tavern_0"));
    EXPECT_EQ(Offered(*loaded), before);
    EXPECT_THAT(loaded->BoughtItems, ElementsAre(false, true, false));
    EXPECT_EQ(loaded->GetOfferRemainaingTime(), 1800);

    // Two periods more: one refresh, and the next falls where the grid says.
    Restart(2 * 3600s);
    loaded = std::static_pointer_cast<HeroShopBuilding>(At("tavern_0"));
    // 1800 + 7200 = 9000 seconds have gone by, or two and a half periods. The refresh is dated at
    // the second full period, 7200, and not at the moment of loading, which leaves 3600 - 1800 =
    // 1800 seconds.
    EXPECT_EQ(loaded->LastRefreshTime, rolled.AddSeconds(2 * Period));
    EXPECT_THAT(loaded->BoughtItems, ElementsAre(false, false, false));
    EXPECT_EQ(loaded->GetOfferRemainaingTime(), 1800);

    // A paid refresh starts a whole period from now.
    loaded->Refresh(false, "premium");
    EXPECT_EQ(loaded->GetOfferRemainaingTime(), Period);
    Pass(3600s);
    // The paid refresh moved the grid, so the next one falls exactly a period after it. Reaching
    // the end of the period is enough; it need not be passed.
    EXPECT_EQ(loaded->LastRefreshTime, Now());
}

TEST_F(Shops, AClockSetBackAndBroughtForwardRefreshesNothingTwice)
{
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    // The steps back are one whole period, a day's worth of periods and a year. Every round ends
    // in a refresh, so the next one starts with fresh offers and cleared flags.
    for (const TimeSpan back : {TimeSpan(1h), TimeSpan(24h), TimeSpan(std::chrono::days(365))}) {
        SCOPED_TRACE(back.TotalHours());
        tavern->SetBought(1);
        const DateTime rolled = tavern->LastRefreshTime;
        const float left = tavern->GetOfferRemainaingTime();
        // The last refresh now lies in the future. Counted plainly from it, an hour back would
        // leave about two periods, hence the upper bound below.
        Now() -= back;
        Pass(1s);
        EXPECT_LE(tavern->GetOfferRemainaingTime(), Period);
        // The shop has run for a second at the earlier time. Had it moved its refresh time there,
        // this jump would look like one or more periods gone by.
        Now() += back;
        Pass(1s);
        EXPECT_EQ(tavern->LastRefreshTime, rolled) << "the clock's way back and forth refreshed the offers";
        EXPECT_THAT(tavern->BoughtItems, ElementsAre(false, true, false));
        EXPECT_LE(tavern->GetOfferRemainaingTime(), left);
        // The period runs out once, and the next refresh is a whole period later.
        Pass(TimeSpan::FromSeconds(left));
        // The time left was taken before the two single seconds, so the clock now stands two
        // seconds past the end. The refresh is still dated on the grid, not at the present time.
        EXPECT_EQ(tavern->LastRefreshTime, rolled.AddSeconds(Period));
        EXPECT_THAT(tavern->BoughtItems, ElementsAre(false, false, false));
    }
}

TEST_F(Shops, AShopSavedWithoutItsRefreshTimeRefreshesAtOnceOnTheGridOfYearOne)
{
    // The flag is set so that its loss after loading proves a refresh.
    Stand<ItemShopBuilding>("market_0")->SetBought(0);
    // The function edits the saved records after the game is closed and before it is loaded again.
    Restart(1s, [](UserData::Records& records) {
        std::string& buildings = records.at("Buildings");
        const std::size_t key = buildings.find(R"("LastRefreshTime":")");
        ASSERT_NE(key, std::string::npos);
        // The key with its quotes and colon is 19 characters long, so the search starts at the
        // value. It finds the value's closing quote and comma, and the + 2 takes both out too,
        // which keeps the rest valid JSON.
        buildings.erase(key, buildings.find("\",", key + 19) + 2 - key);
    });
    const auto market = std::static_pointer_cast<ItemShopBuilding>(At("market_0"));
    EXPECT_THAT(market->BoughtItems, ElementsAre(false, false, false));
    const TimeSpan sinceYearOne = market->LastRefreshTime - DateTime::MinValue();
    // Without a saved time the periods are counted from year one, so the refresh falls on a full
    // hour. Loaded at 9:20:01 it would be dated 9:00:00, with 3600 - 1201 = 2399 seconds left.
    EXPECT_EQ(TruncateToInt64(sinceYearOne.TotalSeconds()) % Period, 0);
    EXPECT_GT(market->GetOfferRemainaingTime(), 0);
    EXPECT_LE(market->GetOfferRemainaingTime(), Period);
}

TEST_F(Shops, SavesTheOffersInSlotOrderWithTheirFlags)
{
    const auto market = Stand<ItemShopBuilding>("market_0");
    market->SetBought(2);
    const std::string record = BaseBuilding::ToJson(SaveData::Instance().DataBuilding);
    const std::string time = market->LastRefreshTime.ToString();
    // The order of the fields and the flags as 0 and 1 are part of the saved form. Doubled braces
    // stand for single ones in the format, and AdRefreshTime is still the default time.
    EXPECT_THAT(record,
                testing::HasSubstr(fmt::format(
                    R"("LastRefreshTime":"{}","AdRefreshTime":"{}","Selected":[{{"Id":"sword","Level":4,)"
                    R"("Rarity":0}},{{"Id":"sword","Level":0,"Rarity":1}},{{"Id":"sword","Level":0,"Rarity":2}}],)"
                    R"("Bought":[0,0,1]}})",
                    time, DateTime().ToString())));
}

TEST_F(Shops, AnOfferWhoseRowIsGoneIsDroppedAndTheFlagsStayWithTheirOffers)
{
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    ASSERT_EQ(tavern->SelectedItems.size(), 3u);
    const std::string gone = tavern->SelectedItems[0].Id;
    // These are copies, since they are compared with the offers of the shop that the restart
    // builds.
    const ShopBuilding::ShopData bought = tavern->SelectedItems[1];
    const ShopBuilding::ShopData open = tavern->SelectedItems[2];
    ASSERT_TRUE(Tavern().Purchase(bought));

    Restart(1s, [&](UserData::Records& records) {
        std::string& buildings = records.at("Buildings");
        const std::string saved = fmt::format(R"("Id":"{}")", gone);
        // The search starts at the list of offers, so the same id elsewhere in the record is left
        // alone.
        const std::size_t at = buildings.find(saved, buildings.find(R"("Selected")"));
        ASSERT_NE(at, std::string::npos);
        // No hero row has this id, so the first offer cannot be restored on loading.
        buildings.replace(at, saved.size(), R"("Id":"retired")");
    });
    const auto loaded = std::static_pointer_cast<HeroShopBuilding>(At("tavern_0"));
    ASSERT_THAT(Offered(*loaded), ElementsAre(bought.Id, open.Id));
    // The flags were false, true, false. With the first offer gone its flag goes as well, the
    // bought one moves to the front, and the list is filled up to three again.
    EXPECT_THAT(loaded->BoughtItems, ElementsAre(true, false, false));
    // With this much money an empty purse cannot be what refuses the first purchase.
    Purse().SetCurrency(CurrencyType::Premium, 10000);
    EXPECT_FALSE(Tavern().Purchase(loaded->SelectedItems[0])) << "bought before the reload";
    EXPECT_TRUE(Tavern().Purchase(loaded->SelectedItems[1])) << "never bought";
}

TEST_F(Shops, AHireTakesThePriceOnlyForAHeroWhoJoins)
{
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    const ShopBuilding::ShopData common = tavern->SelectedItems[0];
    const ShopBuilding::ShopData rare = tavern->SelectedItems[1];
    // The first slot may hold either common hero, so the price is asked of the offer and not
    // written out.
    const int price = common.Data->GetPrice(common.Level);

    EXPECT_TRUE(Tavern().Purchase(common));
    EXPECT_TRUE(Heroes().HasHero(common.Id));
    EXPECT_EQ(Balance(CurrencyType::Food), 1000 - price);
    EXPECT_THAT(tavern->BoughtItems, ElementsAre(true, false, false));
    // A second tap on the same offer buys nothing more.
    EXPECT_FALSE(Tavern().Purchase(common));
    EXPECT_EQ(Balance(CurrencyType::Food), 1000 - price);

    // The rare hero joined by another way meanwhile: the offer stays, but hiring it takes nothing.
    Recruit(rare.Id);
    EXPECT_FALSE(Tavern().Purchase(rare));
    // 100 is what the purse held from the start: the refusal comes before any payment, and the
    // slot is not marked as bought.
    EXPECT_EQ(Balance(CurrencyType::Premium), 100);
    EXPECT_THAT(tavern->BoughtItems, ElementsAre(true, false, false));
}

TEST_F(Shops, AFullRosterOrAnEmptyPurseRefusesTheHireAndTakesNothing)
{
    for (const char* id : {"ada", "cy", "di", "ed"}) {
        Recruit(id);
    }
    // The cap drops from 5 to 4, just the number of heroes recruited above, so the roster is full
    // while the purse could pay.
    Heroes().ChangeStorageCap(-1);
    const auto tavern = Stand<HeroShopBuilding>("tavern_0");
    ASSERT_THAT(Offered(*tavern), ElementsAre("breacher"));
    EXPECT_FALSE(Tavern().Purchase(tavern->SelectedItems[0]));
    EXPECT_EQ(Balance(CurrencyType::Food), 1000);
    EXPECT_THAT(tavern->BoughtItems, ElementsAre(false, false, false));

    // There is room again, so now only the price stands in the way.
    Heroes().ChangeStorageCap(1);
    Purse().SetCurrency(CurrencyType::Food, 10);
    EXPECT_FALSE(Tavern().Purchase(tavern->SelectedItems[0]));
    EXPECT_FALSE(Heroes().HasHero("breacher"));
}

TEST_F(Shops, TheMarketSellsTheVeryItemItShowedForItsPrice)
{
    Recruit("ada", 6);
    const auto market = Stand<ItemShopBuilding>("market_0");
    ASSERT_EQ(market->SelectedItems.size(), 3u);
    // The same item may fill every slot; each level keeps to the item's top level and never drops below 0.
    EXPECT_THAT(Offered(*market), ElementsAre("sword", "sword", "sword"));
    // The strongest hero is at level 6: common 6 + 5 = 11 is held to the sword's 4, rare 6 - 9 =
    // -3 is raised to 0, and epic 6 + 0 is held to 4.
    EXPECT_EQ(market->SelectedItems[0].Level, 4);
    EXPECT_EQ(market->SelectedItems[1].Level, 0);
    EXPECT_EQ(market->SelectedItems[2].Level, 4);

    // The goal and the record have to be set up before the purchase they are to notice.
    const auto goal = WatchGoal(GoalConditionType::ItemPurchased);
    const auto& acquired = Record<Events::ItemAcquired>();
    const ShopBuilding::ShopData rare = market->SelectedItems[1];
    EXPECT_TRUE(Market().Purchase(rare));
    ASSERT_EQ(acquired.size(), 1u);
    // The buyer gets the item instance that the offer itself carries, not another one made for the
    // occasion.
    EXPECT_EQ(acquired[0].Item, static_cast<const Item::ItemShopData&>(*rare.Data).itemInstance);
    // The price is PriceScrap times the rare multiplier, 30 * 1, taken from Materials.
    EXPECT_EQ(Materials(), 1000 - 30);
    EXPECT_THAT(market->BoughtItems, ElementsAre(false, true, false));
    EXPECT_EQ(goal->GetCurrentValue(), 1);
    // The same object is never granted twice, nor is an offer that a refresh has taken away.
    EXPECT_FALSE(Market().Purchase(rare));
    const ShopBuilding::ShopData gone = market->SelectedItems[0];
    market->Refresh(false, "premium");
    // The refreshed slot holds a sword of level 4 once more, equal in id and level. The old offer
    // is refused all the same, so an offer is recognised by its own object and not by what it
    // describes.
    EXPECT_FALSE(Market().Purchase(gone));
    EXPECT_EQ(acquired.size(), 1u);
    EXPECT_EQ(Materials(), 1000 - 30);
}

} // namespace
} // namespace Qel::Testing
