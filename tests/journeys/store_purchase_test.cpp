// A paid purchase is granted exactly once, wherever the game is cut off.
#include "game/core/loading/scene_tracker.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "services/local/local_services.h"
#include "support/journey.h"

namespace Qel {
namespace {

constexpr const char* Offer = "gems_1";

class StorePurchase : public Journey {
protected:
    void SetUp() override
    {
        Start();
        Settle();
        GemsAtStart = GetGems();
        PackSize = IAP::IAPManager::Instance().GetReward(Offer)->Premium;
        // The new game is saved, so that the purchase is all that can be lost.
        Restart();
        Settle();
    }

    void Settle()
    {
        WaitUntil([] { return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::BaseScene; }, "the base");
        Wait(1);
    }

    static int GetGems() { return CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium); }

    static void Pay()
    {
        IAP::IAPManager::Instance().BuyIAP(Offer);
        Services::LocalServices::Instance().Store.Buy();
    }

    /// Also through one more restart, after which the store must be ready to sell the pack again.
    void ExpectOnePackAfterRestart()
    {
        for (int i = 0; i < 2; ++i) {
            Restart();
            Settle();
            EXPECT_EQ(GetGems(), GemsAtStart + PackSize);
        }
        Pay();
        Step(2);
        EXPECT_EQ(GetGems(), GemsAtStart + 2 * PackSize);
    }

    int GemsAtStart = 0;
    int PackSize = 0;
};

TEST_F(StorePurchase, IsGrantedAndReported)
{
    Pay();
    Wait(1);
    EXPECT_EQ(GetGems(), GemsAtStart + PackSize);
    EXPECT_EQ(Services::LocalServices::Instance().Events.Find("RealPayment").at(0)["product"].AsString(), Offer);
    ExpectOnePackAfterRestart();
}

TEST_F(StorePurchase, SurvivesAnEndBeforeTheGrant)
{
    Pay();
    ExpectOnePackAfterRestart();
}

TEST_F(StorePurchase, SurvivesAGrantThatWasNeverSaved)
{
    Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Hang, .Delay = {}});
    Pay();
    Wait(1);
    ExpectOnePackAfterRestart();
}

TEST_F(StorePurchase, IsNotDoubledWhenSavedButNeverConfirmed)
{
    Backend().SetFault("UpdateUserData",
                       {.What = Services::BackendFault::Kind::Late, .Delay = TimeSpan::FromSeconds(60)});
    Pay();
    Wait(1);
    ExpectOnePackAfterRestart();
}

TEST_F(StorePurchase, WaitsForACatalogueThatKnowsIt)
{
    Pay();
    IAP::IAPManager::Instance().IAPItems.erase(Offer);
    Wait(1);
    EXPECT_EQ(GetGems(), GemsAtStart);
    ExpectOnePackAfterRestart();
}

} // namespace
} // namespace Qel
