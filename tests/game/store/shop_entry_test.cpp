// The cards of the shop: their kinds by address, the discount's saving and its end, and a bundle's lines.
#include "engine/assets/resource.h"
#include "engine/ui/nodes.h"
#include "engine/ui/text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/store/iap/offers_test.h"
#include "game/store/iap_shop_ui_content_spawner.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "support/expected_errors.h"

namespace Qel::UI {
namespace {

using namespace std::chrono_literals;

// Each card is built from the template at the address in its offer's data, so the offer decides
// the card's kind. Sell has to put the id on sale before Card looks it up.
class ShopEntry : public IAP::OffersTest {
protected:
    /// The offer's card, on a canvas of its own.
    Ref<ShopEntryUI> Card(std::string_view id) { return Card(id, Show(Node("Cards"))); }

    Ref<ShopEntryUI> Card(std::string_view id, SceneObject& canvas)
    {
        const auto& offer = *Offers().IAPItems.at(id);
        const Ref<ShopEntryUI> card = Resource::Load<ShopEntryUI>(offer.ShopUIEntryPrefab).Instantiate(canvas);
        // Paths such as "gems/DiscountTimer/Timer" start with this name, which tells several cards
        // apart.
        card->GetObject().SetName(std::string(id));
        card->Setup(id);
        // These frames are also the ones in which the store may answer a card that was made too
        // early for it.
        Step(3);
        return card;
    }
};

TEST(ShopEntryDiscount, SavesThePriceRoundedToAWholePercentHalvesToEven)
{
    // The saving is (price - discounted) / price: 8 down to 1 saves 87.5%, which goes to the even
    // 88, while cutting off the fraction would give 87. Only the first entry spells out
    // std::tuple; the type of the others is deduced from it.
    for (const auto& [price, discounted, text] : {std::tuple(100, 80, "-20%"), {3, 2, "-33%"}, {8, 1, "-88%"}}) {
        EXPECT_EQ(ShopEntryUI::GetCurrencyDiscountText(price, discounted), text) << price << " for " << discounted;
    }
}

TEST_F(ShopEntry, ABundleListsItsCurrenciesTwoToALine)
{
    // The second table holds what RewardId points to. Three currencies are the fewest that fill
    // one line and start another.
    Sell(R"({"feast": {"Type": "FoodBundle", "RewardId": "feast", "CurrencyType": "Premium", "PremiumPrice": 5,
                       "ShopUIEntryPrefab": "UI/Shop/Bundle", "Title": "offer.food_1.name"}})",
         R"({"feast": {"Premium": 50, "Food": 100, "Materials": 70}})");
    const Ref<ShopEntryUI> card = Card("feast");
    auto* bundle = dynamic_cast<ShopBundleUI*>(card.Get());
    ASSERT_NE(bundle, nullptr) << "the address names the bundle's kind";
    const std::string lines(bundle->BundleText->GetObject().RequireComponent<Text>().GetText());
    const auto lineBreak = lines.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    // The amounts are looked for as substrings, since a line may hold more than the numbers. The
    // second line has to end in 70, so no line break may trail it.
    EXPECT_THAT(lines.substr(0, lineBreak), testing::AllOf(testing::HasSubstr("50"), testing::HasSubstr("100")));
    EXPECT_THAT(lines.substr(lineBreak + 1), testing::EndsWith("70"));
    EXPECT_FALSE(card->InfoButton->IsActive()) << "a food bundle has no page";
}

TEST_F(ShopEntry, ADiscountCountsDownOnItsBadgeAndThenGivesWayToThePlainBadge)
{
    // Both offers carry the same prices and the same end, so the discount itself cannot explain
    // why only one of them shows the common badge.
    Sell(R"({"gems": {"Type": "PremiumBundle", "RewardId": "gems", "CurrencyType": "Food", "PremiumPrice": 100,
                      "PremiumPriceDiscount": 80, "DiscountEndTime": "2030-01-07T10:00:00Z",
                      "BadgeText": "offer.badge.best", "BadgePrefab": "UI/Shop/Badge",
                      "ShopUIEntryPrefab": "UI/Shop/Bundle", "Title": "offer.gems_1.name"},
             "timed": {"Type": "TimedOffer", "RewardId": "gems", "CurrencyType": "Food", "PremiumPrice": 100,
                       "PremiumPriceDiscount": 80, "DiscountEndTime": "2030-01-07T10:00:00Z",
                       "ShopUIEntryPrefab": "UI/Shop/TimedOffer", "Title": "offer.gems_2.name"}})",
         R"({"gems": {"Premium": 10}})");
    const Ref<ShopEntryUI> timed = Card("timed");
    EXPECT_FALSE(timed->TimedBadge->GetObject().IsActive()) << "a timed offer has its own countdown";

    const Ref<ShopEntryUI> card = Card("gems");
    EXPECT_TRUE(card->TimedBadge->GetObject().IsActive());
    // The timer reads one hour because the server's clock stands that far before DiscountEndTime.
    EXPECT_EQ(TextOf("gems/DiscountTimer/Timer"), "1h");
    EXPECT_EQ(TextOf("gems/Discount"), "-20%");
    // The discount's countdown and the plain badge exclude each other: while one shows, the other
    // is hidden.
    EXPECT_FALSE(IsShown("gems/Badges/Badge"));
    Shot("shop_entry_discount");

    // One second beyond the end makes the discount surely over. The card is not set up again, so
    // it has to notice the end by itself while the frames of the wait run.
    PlayfabManager::Instance().ServerTime += 1h + 1s;
    Wait(2);
    EXPECT_FALSE(card->TimedBadge->GetObject().IsActive());
    EXPECT_FALSE(card->DiscountArea->IsActive());
    EXPECT_EQ(TextOf("gems/Badges/Badge"), "Best value");
}

// Here the prices come from the store's products and not from the offer: one product for the
// normal price, a second for the discounted one.
class StoreDiscount : public ShopEntry {
protected:
    // The offer names no currency and no price of its own, only the ids of its two products.
    static void SellTheSale()
    {
        Sell(R"({"sale": {"Type": "PremiumBundle", "RewardId": "gems", "GooglePlayId": "qel.gems_2",
                          "AppleId": "qel.gems_2", "GooglePlayIdDiscount": "qel.gems_2.sale",
                          "AppleIdDiscount": "qel.gems_2.sale", "DiscountEndTime": "2030-01-07T10:00:00Z",
                          "ShopUIEntryPrefab": "UI/Shop/Bundle", "Title": "offer.gems_2.name"}})",
             R"({"gems": {"Premium": 10}})");
    }

    /// The normal price crossed out, and the discounted one on the button.
    void ExpectBothPrices()
    {
        const auto* normal = IAP::IAPStoreManager::Instance().GetProductInfo("sale");
        // The discounted product is filed under the offer's id with "discount_" in front.
        const auto* discounted = IAP::IAPStoreManager::Instance().GetProductInfo("discount_sale");
        // This guards the two pointers used below. A failure leaves this helper alone, and the
        // calling test runs on.
        ASSERT_TRUE(normal && discounted);
        EXPECT_THAT(TextOf("sale/CrossedOutPrice"),
                    testing::HasSubstr(fmt::format("{:.2f}", normal->LocalizedPrice.ToDouble())));
        EXPECT_THAT(TextOf("sale/Buy"),
                    testing::HasSubstr(fmt::format("{:.2f}", discounted->LocalizedPrice.ToDouble())));
        // Only the sign is checked, because the percentage depends on the prices the store
        // reports.
        EXPECT_EQ(TextOf("sale/Discount").front(), '-');
        EXPECT_TRUE(CanTap("sale/Buy"));
    }
};

TEST_F(StoreDiscount, CrossesOutTheNormalPrice)
{
    SellTheSale();
    // The store gets its frames before the card is made, the opposite order to the next test.
    Step(2);
    ASSERT_TRUE(Offers().IsOnDiscount("sale"));
    Card("sale");
    ExpectBothPrices();
    Shot("shop_entry_store_discount");
}

TEST_F(StoreDiscount, ShowsOnACardMadeBeforeTheStoreAnsweredAsSoonAsItDoes)
{
    // The canvas comes before the sale, so that nothing between the sale and the card gives the
    // store a frame to answer in.
    SceneObject& canvas = Show(Node("Cards"));
    SellTheSale();
    ASSERT_FALSE(IAP::IAPStoreManager::Instance().IsInitialized()) << "the store answers on a later frame";
    Card("sale", canvas);
    ExpectBothPrices();
}

TEST_F(ShopEntry, OnlyAFreeChestCarriesTheDotOfAChestThatIsReady)
{
    // The first chest has a Duration and no price, the second a price and no Duration.
    Sell(R"({"daily": {"Type": "Lootbox", "RewardId": "box", "Duration": 3600, "Title": "chest.silver.name",
                       "ShopUIEntryPrefab": "UI/Shop/Lootbox", "Icon": "Wood"},
             "silver": {"Type": "Lootbox", "RewardId": "box", "CurrencyType": "Premium", "PremiumPrice": 80,
                        "Title": "chest.silver.name", "ShopUIEntryPrefab": "UI/Shop/Lootbox", "Icon": "Silver"}})",
         R"({"box": {"Food": 10}})");
    const Ref<ShopEntryUI> daily = Card("daily");
    const Ref<ShopEntryUI> silver = Card("silver");
    // The notifications start once both cards stand, and the refresh then works out which dots to
    // show.
    UINotificationManager::Instance().Initialize();
    UINotificationManager::Instance().Refresh();
    Step(2);
    // The free chest goes first: with its dot shown, the missing dot on the other one means more
    // than that no notification works. The cast to a reference throws if the address gave another
    // kind of card.
    ASSERT_TRUE(dynamic_cast<ShopLootboxUI&>(*daily).Notification->IsShown()) << "the free chest is ready";
    EXPECT_FALSE(dynamic_cast<ShopLootboxUI&>(*silver).Notification->IsShown());
}

TEST_F(ShopEntry, AnOfferWhoseCardHasNoTemplateIsLeftOutAndTheRestOfItsTabIsMade)
{
    // The broken offer stands between two good ones, so stopping at it would lose "large" and show
    // up in the list below.
    Sell(R"({"small": {"Type": "PremiumBundle", "RewardId": "gems", "CurrencyType": "Food", "PremiumPrice": 10,
                       "ShopUIEntryPrefab": "UI/Shop/Bundle", "Title": "offer.gems_1.name"},
             "lost": {"Type": "PremiumBundle", "RewardId": "gems", "CurrencyType": "Food", "PremiumPrice": 20,
                      "ShopUIEntryPrefab": "UI/Shop/Nowhere", "Title": "offer.gems_2.name"},
             "large": {"Type": "PremiumBundle", "RewardId": "gems", "CurrencyType": "Food", "PremiumPrice": 30,
                       "ShopUIEntryPrefab": "UI/Shop/Bundle", "Title": "offer.gems_3.name"}})",
         R"({"gems": {"Premium": 50}})");
    Ref<IAPShopUIContentSpawner> spawner;
    SceneObject& row = Show(Node("Cards").With<IAPShopUIContentSpawner>().As(spawner));
    // The spawner puts its cards under the very object it sits on, whose children are read back
    // below.
    spawner->IAPRoot = row;
    {
        // The error has to name both the offer and its address. The braces end the expectation
        // right after the one call that may raise it.
        const Testing::ExpectedErrors errors("IAP ID - lost, prefab address - UI/Shop/Nowhere");
        spawner->ShowCategory(IAPShopCategory::IAP_Gems);
    }
    Step(2);
    std::vector<std::string> cards;
    for (const Ref<SceneObject>& card : row.CopyChildren()) {
        cards.emplace_back(card->GetName());
    }
    // The names come from the spawner here, not from Card, so it too names a card after its offer.
    EXPECT_THAT(cards, testing::ElementsAre("small", "large"));
}

} // namespace
} // namespace Qel::UI
