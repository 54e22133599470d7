// The shop screen: gems through the store's sheet, chests free, by advert and for gems, and the taps that must never
// pay twice.
#include "drive/inspection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/store_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <regex>

namespace Qel {
namespace {

using Currency::CurrencyType;

// Tests start from the "established" save. The static helpers read the running game's singletons,
// so they are called only after StartFrom.
class ShopScreen : public Journey {
protected:
    // The tab is tapped only once the shop is up. The last second lets the cards finish coming in,
    // since they appear one after another and not at once.
    void OpenShopAt(std::string_view tab)
    {
        Until("BuildButton");
        Wait(2);
        Tap("ShopButton");
        Until("ShopUI");
        Tap(tab);
        Wait(1);
    }

    static int Balance(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    // Follows the offer to its reward and returns the gems in it, so that tests compare with the
    // game's own tables and hold no number that a change of the tables would break.
    static int PackOf(std::string_view offer)
    {
        const auto& store = IAP::IAPManager::Instance();
        return store.GetReward(store.IAPItems.at(offer)->RewardId)->Premium;
    }
    // Counts the logged openings since the start of the test, not the chests on screen. A test
    // that opens two chests therefore expects 1 and then 2.
    static std::size_t ChestsOpened() { return Services::LocalServices::Instance().Events.Find("chest_opened").size(); }

    // Needs a chest that is opening or about to open, for it first waits for the Skip button. It
    // returns only when the sequence is gone, so that the next tap reaches the shop and not the
    // sequence.
    void CloseChest()
    {
        Until("LootboxOpenSequence/Skip");
        Tap("LootboxOpenSequence/Skip");
        Until("LootboxOpenSequence/SequenceEnd");
        Wait(3);
        Tap("LootboxOpenSequence/TapCatcher");
        UntilGone("LootboxOpenSequence");
    }
};

TEST_F(ShopScreen, GemsComeThroughTheStoresSheetOnlyWhenItIsPaid)
{
    StartFrom("established");
    OpenShopAt("GemsTab");
    Shot("shop_gems");
    const int gems = Balance(CurrencyType::Premium);
    const int pack = PackOf("gems_1");

    // Cancelled, and refused: nothing is granted.
    Tap("gems_1/Buy");
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Cancel");
    Wait(1);
    Tap("gems_1/Buy");
    Until("PurchaseSheet");
    // The first sheet was cancelled by the player; this one is refused from the store's side while
    // it is still open. One comparison of the balance then covers both.
    Services::LocalServices::Instance().Store.Fail();
    Wait(1);
    EXPECT_EQ(Balance(CurrencyType::Premium), gems);

    // Two quick taps open one sheet, which sells one pack.
    const auto second = Find("gems_1/Buy").GetPosition();
    Tap("gems_1/Buy");
    TapAt(second);
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Buy");
    Wait(2);
    // Two sales would give gems plus twice the pack, so the exact sum also shows that the second
    // tap bought nothing.
    EXPECT_EQ(Balance(CurrencyType::Premium), gems + pack);
    EXPECT_FALSE(IsShown("PurchaseSheet"));
}

TEST_F(ShopScreen, TheOfferWallsCardOpensTheWallAndAsksNoPrice)
{
    StartFrom("established");
    OpenShopAt("GemsTab");
    const int gems = Balance(CurrencyType::Premium);
    const auto& wall = Services::LocalServices::Instance().OfferWall;
    // The wall has to be closed beforehand, or finding it open after the tap would prove nothing.
    ASSERT_FALSE(wall.WallSheet.IsOpen());
    Tap("offerwall/Buy");
    Wait(1);
    EXPECT_TRUE(wall.WallSheet.IsOpen());
    EXPECT_FALSE(IsShown("PurchaseConfirmPopup"));
    EXPECT_EQ(Services::LocalServices::Instance().Events.Find("free_gems_tap").size(), 1u);
    EXPECT_EQ(Balance(CurrencyType::Premium), gems);
}

TEST_F(ShopScreen, TheFreeChestCountsDownAndTheAdvertChestTakesAnAdvert)
{
    StartFrom("established");
    OpenShopAt("ChestsTab");
    Shot("shop_chests");
    EXPECT_EQ(TextOf("daily_chest/Buy"), "Free");

    const auto second = Find("daily_chest/Buy").GetPosition();
    Tap("daily_chest/Buy");
    TapAt(second);
    CloseChest();
    EXPECT_EQ(ChestsOpened(), 1u) << "a second tap while it opened got nothing more";
    // Only hours and minutes are compared, because the seconds depend on how long the chest took
    // to close. A day's wait less those few seconds still reads 23h 59m.
    EXPECT_THAT(TextOf("daily_chest/Buy"), testing::StartsWith("23h 59m"));
    Tap("daily_chest/Buy");
    Wait(1);
    EXPECT_FALSE(IsShown("LootboxOpenSequence"));

    Tap("advert_chest/Buy");
    // The length is asked of the running advert, so the wait follows it if adverts get longer or
    // shorter. The extra second lets the advert end before the chest is looked for.
    Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    CloseChest();
    EXPECT_EQ(ChestsOpened(), 2u);
    EXPECT_NE(TextOf("advert_chest/Buy"), "Watch");
}

TEST_F(ShopScreen, TheFreeChestFromItsPageOpensOnceHoweverOftenItIsTapped)
{
    StartFrom("established");
    OpenShopAt("ChestsTab");
    Tap("daily_chest/Info");
    Until("IAPInfoPopup/ChestReward");
    Shot("offer_page_chest");
    const auto buy = Find("IAPInfoPopup/Buy").GetPosition();
    Tap("IAPInfoPopup/Buy");
    TapAt(buy);
    CloseChest();
    EXPECT_EQ(ChestsOpened(), 1u);
    EXPECT_FALSE(IsShown("IAPInfoPopup")) << "the page closed before the chest opened";
    EXPECT_THAT(TextOf("daily_chest/Buy"), testing::StartsWith("23h 59m"));
}

TEST_F(ShopScreen, AnEventsPackClosesItsPageWhenTheEventEnds)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    Tap("harvest_pack/Info");
    Until("IAPInfoPopup/EventTimer");
    // The event is optional and is dereferenced just below, so the test stops here if the tables
    // hold none.
    const auto& event = GameData::Tables().TimedEventData.Data;
    ASSERT_TRUE(event);
    // With three hours left, for example, the clock moves on by three hours and two seconds, which
    // puts it just past the end of the event.
    const TimeSpan left = event->EndDate - PlayfabManager::Instance().ServerTime;
    // Only the clock moves on: nothing else of the game is told that the event is over.
    PlayfabManager::Instance().ServerTime += left + TimeSpan::FromSeconds(2);
    Wait(2);
    EXPECT_FALSE(IsShown("IAPInfoPopup"));
}

TEST_F(ShopScreen, ANewTimedOffersCardJoinsTheRowAtTheEndUnlessItsKindIsNewToTheShop)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    Until("starter_pack");
    auto& offers = IAP::IAPManager::Instance();
    // Gives the names of the cards in the order of the row. Inactive children are left out, or the
    // first or last name could be that of a card the player does not see.
    const auto row = [this] {
        std::vector<std::string> names;
        for (const auto& card : Find("ShopUI/Cards").GetChildren()) {
            if (card->IsActive()) {
                names.push_back(card->GetName());
            }
        }
        return names;
    };
    // Within a frame, before the manager's next look at the clock.
    const auto start = [&](const char* id) {
        // The event is published without the offer in it, so CurrentTimedOffer has to be set
        // first. The single step gives the shop a frame to change its row.
        offers.CurrentTimedOffer = IAP::TimedOffer{.StartTime = PlayfabManager::Instance().ServerTime, .OfferId = id};
        Bus::Publish(Events::TimedOfferUpdated{});
        Step();
    };
    const std::vector<std::string> before = row();
    ASSERT_EQ(before.front(), "starter_pack");

    // The starter pack's time is up with no offer to follow; then one comes with the card the shop has made before.
    offers.CurrentTimedOffer.reset();
    Bus::Publish(Events::TimedOfferUpdated{});
    Step();
    EXPECT_FALSE(IsShown("starter_pack"));
    start("armoury_offer");
    EXPECT_EQ(row().back(), "armoury_offer");

    // A card of a kind that the shop has not made yet leads the row.
    offers.IAPItems.at("builder_offer")->ShopUIEntryPrefab = "UI/Shop/Bundle";
    // The kind of a card goes by its prefab, so the prefab is changed before the offer starts.
    // There is one current timed offer, so this one also takes the armoury offer's place.
    start("builder_offer");
    EXPECT_EQ(row().front(), "builder_offer");
    EXPECT_FALSE(IsShown("armoury_offer"));
}

// The starter offer's time, the events' packs' and chests' and a discount's read alike, so that a player sees each for
// what it is: the time beside an hourglass.
TEST_F(ShopScreen, EveryCardThatCountsDownShowsItsTimeBesideAnHourglass)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    Until("starter_pack");
    Until("harvest_pack/EventTimer");
    // The whole text has to be made of numbers with a unit: "23h 59m" matches as "23h " and "59m",
    // while "Free" and a bare price such as "80" do not.
    const std::regex countdown(R"((\d+[dhms] ?)+)");
    // Looks only among the children of the text's own parent, so an hourglass elsewhere on the
    // card does not count. The image and its sprite are tested before the address is read, as a
    // sibling may have neither.
    const auto hasHourglass = [](const SceneObject& beside) {
        for (const auto& sibling : beside.GetParent()->GetChildren()) {
            const auto* image = sibling->GetComponent<Image>();
            if (Drive::IsShown(*sibling) && image && image->GetSprite() &&
                image->GetSprite().GetAddress() == "icons/time") {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> timed;
    for (const char* tab : {"OffersTab", "ChestsTab"}) {
        Tap(tab);
        Wait(1);
        for (const auto& card : Find("ShopUI/Cards").GetChildren()) {
            for (const Text* text : card->GetComponentsInChildren<Text>()) {
                if (!Drive::IsShown(text->GetObject()) || !std::regex_match(text->GetShownText(), countdown)) {
                    continue;
                }
                // A card is entered once for each countdown on it, so a name can stand in the list
                // twice.
                timed.push_back(card->GetName());
                EXPECT_TRUE(hasHourglass(text->GetObject()))
                    << card->GetName() << "'s \"" << text->GetShownText() << "\" stands without an hourglass";
            }
        }
    }
    // Without this the loop would pass even if it had found no countdown at all. Other timed cards
    // are allowed beside these three.
    EXPECT_THAT(timed, testing::IsSupersetOf({"starter_pack", "harvest_pack", "harvest_chest"}));
    Tap("OffersTab");
    Wait(1);
    Shot("shop_timed_cards");
}

TEST_F(ShopScreen, TheCardsOfATabComeInOneAfterAnother)
{
    StartFrom("established");
    OpenShopAt("ChestsTab");
    Tap("GemsTab");
    // Two frames in, each card has come in less far than the one before it.
    const auto alphaOf = [](const char* card) {
        return UI::PopupRoot::Instance().GetObject().Find(card)->RequireComponent<CanvasGroup>().GetAlpha();
    };
    Step(4);
    // The comparisons are strict, so they fail both when the cards come in together and when they
    // have all arrived. The steps above therefore have to stay few.
    EXPECT_GT(alphaOf("gems_1"), alphaOf("gems_2"));
    EXPECT_GT(alphaOf("gems_2"), alphaOf("gems_3"));
    Wait(1);
    EXPECT_EQ(alphaOf("gems_3"), 1);
}

TEST_F(ShopScreen, AnEventsPackAndChestCountDownOnTheirCardsAndLeaveTheOpenShopWhenTheEventEnds)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    Until("harvest_pack/EventTimer");
    EXPECT_FALSE(TextOf("harvest_pack/EventTimer/Timer").empty());
    Tap("ChestsTab");
    Until("harvest_chest/EventTimer");
    Shot("shop_event_chest");
    // The event ends while the pack's tab is open and the chest's is not, so the test covers a
    // card that leaves in view and one that is gone when its tab is next opened.
    Tap("OffersTab");
    Until("harvest_pack");

    const auto& event = GameData::Tables().TimedEventData.Data;
    ASSERT_TRUE(event);
    // Only the clock moves on: nothing else of the game is told that the event is over.
    PlayfabManager::Instance().ServerTime += event->EndDate - PlayfabManager::Instance().ServerTime + 2s;
    // The old server time cancels out in the sum above, so the clock now stands two seconds after
    // EndDate. This wait gives the shop time to notice by itself.
    Wait(2);
    EXPECT_FALSE(IsShown("harvest_pack")) << "it is not for sale after its event";
    EXPECT_TRUE(IsShown("starter_pack")) << "the other cards stay";
    Tap("ChestsTab");
    Wait(1);
    EXPECT_FALSE(IsShown("harvest_chest"));
    EXPECT_TRUE(IsShown("silver_chest"));
}

TEST_F(ShopScreen, AnEventsPackLeavesTheShopOnceItsLastPurchaseIsGrantedFromItsCardOrItsPage)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    // The steps below buy exactly twice, first from the card and then from the page. If the table
    // allowed another number, the test would stop here and not fail further down for an unclear
    // reason.
    ASSERT_EQ(IAP::IAPManager::Instance().IAPItems.at("harvest_pack")->MaxPurchaseCount, 2);
    Tap("harvest_pack/Buy");
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Buy");
    // A purchase made from the card also ends on the page showing what was bought, so the page has
    // to be closed before the card can be looked at.
    Until("IAPInfoPopup/Bought");
    Tap("IAPInfoPopup/CloseButton");
    UntilGone("IAPInfoPopup");
    EXPECT_TRUE(IsShown("harvest_pack")) << "one purchase is left";

    Tap("harvest_pack/Info");
    Tap("IAPInfoPopup/Buy");
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Buy");
    Until("IAPInfoPopup/Bought");
    Tap("IAPInfoPopup/CloseButton");
    UntilGone("IAPInfoPopup");
    EXPECT_FALSE(IsShown("harvest_pack"));
    EXPECT_TRUE(IsShown("starter_pack")) << "the other cards stay";
}

TEST_F(ShopScreen, ACurrencyOfferIsConfirmedOncePaidOnce)
{
    StartFrom("established", R"({"Ints": {"Premium": 500}})");
    OpenShopAt("ResourcesTab");
    const int food = Balance(CurrencyType::Food);
    Tap("food_1/Buy");
    Until("PurchaseConfirmPopup");
    Shot("shop_confirm");
    // Read while the popup is still up, for the second tap has to hit the same place after the
    // first has confirmed.
    const auto confirm = Find("PurchaseConfirmPopup/Confirm").GetPosition();
    Tap("PurchaseConfirmPopup/Confirm");
    TapAt(confirm);
    Wait(1);
    // One payment of 30 leaves 470; if the second tap had paid as well, 440 would be left.
    EXPECT_EQ(Balance(CurrencyType::Premium), 500 - 30);
    EXPECT_GT(Balance(CurrencyType::Food), food);

    // A chest for gems shows its own chest, and opens once it is paid for.
    Tap("ChestsTab");
    Wait(1);
    Tap("silver_chest/Buy");
    Until("PurchaseConfirmPopup/Chest");
    Tap("PurchaseConfirmPopup/Confirm");
    Until("LootboxOpenSequence");
    // The silver chest costs 80, so 470 becomes 390. The balance is checked once the chest is
    // opening, when the payment has to be done.
    EXPECT_EQ(Balance(CurrencyType::Premium), 500 - 30 - 80);
}

TEST_F(ShopScreen, TheShopSaysWhatOpenedItAndOpensAtTheTabOfItsCurrency)
{
    StartFrom("established");
    // Gives the method of the latest opening, or an empty string if none has been logged, since
    // back() must not be called on an empty list.
    const auto method = [] {
        const auto events = Services::LocalServices::Instance().Events.Find("shop_opened");
        return events.empty() ? std::string() : events.back()["method"].AsString();
    };
    Until("BuildButton");
    Wait(2);
    Tap("ShopButton");
    Until("ShopUI");
    EXPECT_EQ(method(), "shop_button");
    // Opened by its button, the shop starts at the offers: the starter pack is there and the gems
    // are not.
    Until("starter_pack");
    EXPECT_FALSE(IsShown("gems_1"));
    Back();
    UntilGone("ShopUI");

    Tap("Counters/Premium/Add");
    Until("ShopUI");
    Wait(1);
    EXPECT_EQ(method(), "plus");
    EXPECT_TRUE(IsShown("gems_1"));
    // Asked again while it is open, the shop turns to the currency and is not opened twice.
    Tap("ChestsTab");
    Wait(1);
    Tap("Counters/Premium/Add");
    Wait(1);
    EXPECT_TRUE(IsShown("gems_1"));
    // The two are the opening by the button and the first one by the plus. The second plus found
    // the shop open and added none.
    EXPECT_EQ(Services::LocalServices::Instance().Events.Find("shop_opened").size(), 2u);
}

TEST_F(ShopScreen, AGemPriceIsColouredByWhetherItCanBePaidAsTheBalanceChanges)
{
    // With 100 gems the silver chest at 80 can be paid and the gold chest cannot. The 200 added
    // later make 300, which is enough for the gold one.
    StartFrom("established", R"({"Ints": {"Premium": 100}})");
    OpenShopAt("ChestsTab");
    const auto& colors = GameSettingsHolder::Instance().ColorSettings;
    const auto colorOf = [this](std::string_view label) { return Find(label).RequireComponent<Text>().GetColor(); };
    const Color normal = colors.GetCostColors(true).NormalColor;
    const Color shortOf = colors.GetCostColors(false).NormalColor;
    // If both colours were the same, the comparisons below would hold without showing anything.
    ASSERT_NE(normal, shortOf);
    EXPECT_EQ(colorOf("silver_chest/Buy/Label"), normal);
    EXPECT_EQ(colorOf("gold_chest/Buy/Label"), shortOf);
    // A free chest has no price to be short of.
    EXPECT_EQ(colorOf("daily_chest/Buy/Label"), normal);

    // The gems are added while the shop stays open, so the label has to change its colour without
    // the tab being opened again.
    CurrencyManager::Instance().AddCurrency(CurrencyType::Premium, 200, Currency::GainType::Collect);
    Wait(0.5f);
    EXPECT_EQ(colorOf("gold_chest/Buy/Label"), normal);
}

TEST_F(ShopScreen, AStoreOfferWithoutAKnownPriceCannotBePressed)
{
    // Set before StartFrom, so that the store is already out of reach when the first scene comes
    // up and no price can have been fetched.
    BeforeFirstScene = [] { Services::LocalServices::Instance().Store.IsReachable = false; };
    StartFrom("established");
    OpenShopAt("GemsTab");
    EXPECT_EQ(TextOf("gems_1/Buy"), "Unavailable");
    const int gems = Balance(CurrencyType::Premium);
    Tap("gems_1/Buy");
    Wait(1);
    EXPECT_FALSE(IsShown("PurchaseSheet"));
    EXPECT_EQ(Balance(CurrencyType::Premium), gems);
}

TEST_F(ShopScreen, AHeroBundleBoughtFromItsPageTurnsThatPageIntoWhatWasGranted)
{
    StartFrom("established");
    OpenShopAt("OffersTab");
    Tap("heroesBundle/Info");
    Until("IAPInfoPopup/Buy");
    Shot("offer_page");
    const int gems = Balance(CurrencyType::Premium);
    Tap("IAPInfoPopup/Buy");
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Buy");
    Until("IAPInfoPopup/Bought");
    // The same page stays open and swaps its Buy button for the list of what was granted.
    EXPECT_FALSE(IsShown("IAPInfoPopup/Buy"));
    EXPECT_GT(Balance(CurrencyType::Premium), gems);
    Shot("offer_page_bought");
    // Bought out, the bundle leaves the shop.
    Back();
    // Gives the page time to close, so that the card is missing because it was removed and not
    // because the page covers it.
    Wait(1);
    EXPECT_FALSE(IsShown("heroesBundle"));
}

} // namespace
} // namespace Qel
