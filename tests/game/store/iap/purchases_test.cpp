#include "game/base/buildings/estate_fixture.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "offers_test.h"

namespace Qel::IAP {
namespace {

using enum Currency::CurrencyType;
using namespace std::chrono_literals;

using Purchases = OffersTest;

TEST_F(Purchases, ACurrencyOfferTakesItsPriceWithinItsLimitAndMayOverfillTheStorage)
{
    Sell(R"({"feast": {"Type": "FoodBundle", "RewardId": "feast", "CurrencyType": "Premium", "PremiumPrice": 50,
                       "PremiumPriceDiscount": 20, "DiscountEndTime": "2030-01-07T10:00:00Z", "MaxPurchaseCount": 2}})",
         R"({"feast": {"Food": 1000000}})");
    // Without gems the purchase grants nothing, and an id that is not in the catalogue is ignored.
    Offers().BuyIAP("feast");
    Offers().BuyIAP("nothing");
    EXPECT_EQ(Balance(Food), 0);

    CurrencyManager::Instance().SetCurrency(Premium, 200);
    // The clock starts at 09:00 and the discount ends at 10:00. The first purchase costs 20, the
    // second, an hour later, the full 50, and the third is refused because the limit of two is
    // reached.
    for (const int gemsLeft : {180, 130, 130}) {
        Offers().BuyIAP("feast");
        EXPECT_EQ(Balance(Premium), gemsLeft);
        Pass(1h);
    }
    // Both grants of a million arrive in full, as purchased food is not cut to the storage's
    // capacity.
    EXPECT_EQ(Balance(Food), 2000000);
    EXPECT_FALSE(Offers().IsIAPActive(*Offers().IAPItems.at("feast")));
}

TEST_F(Purchases, AFreeOfferIsHadOncePerCooldownHoweverOftenItIsAskedFor)
{
    Sell(R"({"daily": {"Type": "FoodBundle", "RewardId": "daily", "CurrencyType": "Premium", "Duration": 3600}})",
         R"({"daily": {"Food": 100}})");
    Offers().BuyIAP("daily");
    // The second request falls within the cooldown of 3600 seconds, so it adds no food.
    Offers().BuyIAP("daily");
    EXPECT_EQ(Balance(Food), 100);
    Pass(1h + 1s);
    Offers().BuyIAP("daily");
    EXPECT_EQ(Balance(Food), 200);
}

TEST_F(Purchases, AHeroThatIsOwnedIsRefundedAndTheCatalogueStaysAsItWas)
{
    Sell(R"({"pack": {"Type": "OfferBundle", "RewardId": "pack", "CurrencyType": "None"}})",
         R"({"pack": {"Premium": 10, "Heroes": "garrick:2", "Items": "ferry_oar:2:1", "PlayerLevel": 1}})");
    PlayerLevelManager::Instance().Init();
    const int refund = GameData::Configuration().HeroIAPPremiumRefund;
    Offers().BuyIAP("pack");
    Step(2);
    EXPECT_TRUE(SaveData::Instance().ContainsHero("garrick"));
    EXPECT_EQ(PlayerLevelManager::Instance().GetLevel(), 1);

    // The first purchase granted the hero, so each further one pays 10 gems plus the refund. Going
    // round twice shows that the refund is not added to the catalogue's own reward, which would
    // make the second payout larger.
    for (int again = 0; again < 2; ++again) {
        const int gems = Balance(Premium);
        Offers().BuyIAP("pack");
        EXPECT_EQ(Balance(Premium) - gems, 10 + refund);
    }
    // The item, unlike the hero, is granted again with each of the three purchases.
    EXPECT_EQ(SaveData::Instance().DataItem.size(), 3u);
    EXPECT_EQ(Offers().IAPItems.at("pack")->PurchaseCount(), 3);
}

TEST_F(Purchases, AnAdvertPaysOnlyWhenItIsWatchedToItsEnd)
{
    Sell(R"({"ad": {"Type": "AdLootbox", "RewardId": "ad", "Duration": 3600}})", R"({"ad": {"Trophies": 4}})");
    Ads::FyberManager::Initialize(GameSettingsHolder::Instance().AdsSettings);
    const auto startAdvert = [this] {
        WaitUntil(Ads::FyberManager::IsRewardedAdAvailable, "an advert");
        Offers().BuyIAP("ad");
        Step(2);
    };
    // Leaving the advert early pays nothing and does not start the cooldown either, so the same
    // offer can be started again at once.
    startAdvert();
    Local->Adverts.Abandon();
    Step(2);
    EXPECT_EQ(Balance(Trophies), 0);
    EXPECT_TRUE(Offers().CanAdLootboxBePurchased());

    startAdvert();
    Wait(Local->Adverts.GetSecondsLeft() + 1);
    EXPECT_EQ(Balance(Trophies), 4);
    EXPECT_FALSE(Offers().CanAdLootboxBePurchased());
}

TEST_F(Purchases, AnEventsOfferIsShownOnlyDuringThatEvent)
{
    Sell(R"({"pack": {"Type": "EventPack", "TargetEventId": "fair"}})");
    // The offer is active only while the id of the running event equals its TargetEventId.
    for (const auto& [event, isActive] :
         {std::pair("", false), {R"({"EventId": "fair"})", true}, {R"({"EventId": "other"})", false}}) {
        GameData::Tables().TimedEventData.Parse(event);
        EXPECT_EQ(Offers().IsIAPActive(*Offers().IAPItems.at("pack")), isActive) << event;
    }
}

TEST_F(Purchases, AStoreProductIsDiscountedOnlyWhenTheStoreKnowsTheDiscount)
{
    Sell(R"({"sale": {"AppleId": "a", "GooglePlayId": "qel.gems_2", "AppleIdDiscount": "b",
                      "GooglePlayIdDiscount": "qel.gems_2.sale", "DiscountEndTime": "2031-01-01T00:00:00Z"},
             "half": {"AppleId": "c", "GooglePlayId": "qel.gems_1", "AppleIdDiscount": "d",
                      "DiscountEndTime": "2031-01-01T00:00:00Z"},
             "lone": {"GooglePlayId": "qel.gems_3"}})");
    // Until the store has answered, an offer does not count as discounted, even though its end
    // time lies ahead.
    EXPECT_FALSE(Offers().IsOnDiscount("sale"));
    Step(2);
    EXPECT_EQ(IAPStoreManager::Instance().GetProductInfo("lone"), nullptr);
    // A discounted product is offered under the offer's id with "discount_" in front. The offer
    // "half" has no Google Play id for its discount, so it is sold as the plain product although
    // its end time has not passed.
    for (const auto& [offer, product] : {std::pair("sale", "discount_sale"), {"half", "half"}}) {
        Offers().BuyIAP(offer);
        EXPECT_EQ(Local->Store.GetOfferedProduct().Id, product);
        Local->Store.Cancel();
    }
}

using PurchasesOnAnEstate = Testing::EstateFixture;

TEST_F(PurchasesOnAnEstate, RaiseTheCouncilButNeverLowerIt)
{
    // Level 3 raises the council, and the later reward of level 2 leaves it there.
    for (const int level : {3, 2}) {
        GameData::IAPRewardData reward;
        reward.CouncilLevel = level;
        IAPManager::Instance().GiveIAPReward(reward, {});
        EXPECT_EQ(Manager().GetUnlockedCouncilLevel(), 3);
    }
}

TEST_F(PurchasesOnAnEstate, OnlyAChestWithACooldownCountsAsTheDailyOne)
{
    Table("iap", R"({"daily": {"Type": "Lootbox", "Duration": 60}, "plain": {"Type": "Lootbox"},
                     "advert": {"Type": "AdLootbox", "Duration": 60}})");
    IAPManager::Instance().Init(GameData::Tables().IAPData.Data, {});
    const auto goal = WatchGoal(GameData::GoalConditionType::DailyChestOpen);
    // The goal reaches 1 with the first chest and must stay there: the second has no Duration, and
    // the third is an AdLootbox.
    for (const char* id : {"daily", "plain", "advert"}) {
        IAPManager::Instance().GiveIAP(id);
        EXPECT_EQ(goal->CurrentValue, 1) << id;
    }
}

} // namespace
} // namespace Qel::IAP
