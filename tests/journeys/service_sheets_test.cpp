// The local services' own screens pass the player's choices on, and keep the back key from the game under them.
#include "services/local/local_services.h"
#include "support/journey.h"

namespace Qel {
namespace {

using namespace Services;

// The fixture is an Owner as well as a Journey because the store's callbacks are bound to it
// through *this.
class ServiceSheet : public Journey, public Owner {
protected:
    void SetUp() override
    {
        Start();
        UntilBase();
        SkipTutorial();
    }

    void Photograph(std::string_view name)
    {
        Wait(0.5f);
        Shot(name);
    }
};

TEST_F(ServiceSheet, TheStoreSellsOrIsCancelled)
{
    LocalStore& store = LocalServices::Instance().Store;
    int bought = 0;
    int failed = 0;
    store.Initialize({{"gems", {{StoreNames::GooglePlay, "qel.gems_1"}}}},
                     {.OnPurchased = {*this, [&] { ++bought; }}, .OnPurchaseFailed = {*this, [&] { ++failed; }}});
    Step(2);
    // Cancel goes first, so the second pass also shows that a cancelled purchase does not block
    // the next one. A cancel is reported as a failure: after the first pass failed is 1, after the
    // second bought is 1.
    for (const char* choice : {"PurchaseSheet/Cancel", "PurchaseSheet/Buy"}) {
        store.InitiatePurchase("gems");
        Photograph("sheet_purchase");
        Tap(choice);
        EXPECT_FALSE(IsShown("PurchaseSheet"));
    }
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(ServiceSheet, TheAdvertEndsByItself)
{
    LocalAdverts& adverts = LocalServices::Instance().Adverts;
    adverts.Request("test");
    Step(2);
    adverts.Show("test");
    Wait(1.5f);
    Shot("sheet_advert");
    // The 4 belongs to the 1.5 seconds waited above, so the two have to be changed together.
    EXPECT_EQ(TextOf("AdvertSheet/Value"), "4");
    UntilGone("AdvertSheet");
}

TEST_F(ServiceSheet, AWallOfferPaysOnceAndThenWaits)
{
    LocalOfferWall& wall = LocalServices::Instance().OfferWall;
    wall.Start("app", "player", "");
    wall.Show({}, {}, {});
    Tap("WallSheet/water/Done");
    Photograph("sheet_offer_wall");
    EXPECT_EQ(TextOf("WallSheet/Earned"), "10");
    // With its Done button gone the offer cannot be tapped again, which is what keeps Earned at
    // one payment of 10.
    EXPECT_FALSE(IsShown("WallSheet/water/Done"));
    Tap("WallSheet/CloseButton");
    EXPECT_FALSE(wall.WallSheet.IsOpen());
}

TEST_F(ServiceSheet, BackClosesTheHelpAndNothingUnderIt)
{
    Tap("SettingsButton");
    // The help opens over the settings so that a back key passed on too far would show by closing
    // them too.
    LocalServices::Instance().Support.ShowFaq();
    Photograph("sheet_faq");
    Back();
    Step();
    EXPECT_FALSE(IsShown("FaqSheet"));
    EXPECT_TRUE(IsShown("SettingsPopup"));
}

} // namespace
} // namespace Qel
