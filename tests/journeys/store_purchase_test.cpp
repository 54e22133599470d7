// A paid purchase is granted exactly once, wherever the game is cut off, and what it grants goes up whole.
#include "engine/assets/content.h"
#include "foundation/files.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <fmt/format.h>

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

// An offer of a hero, an item and levels: the one upload that the purchase makes holds them all, with what the levels
// pay, and the level-up that it reaches stands over the purchase's screen.
TEST_F(Journey, AnOfferOfAHeroAnItemAndLevelsGoesUpWholeInThePurchasesUpload)
{
    StartFrom("after_tutorial");
    PutOffLoginReward();
    const auto& player = PlayerLevelManager::Instance();
    const int level = player.GetLevel();
    const auto& buildings = Base::BuildingManager::Instance();
    const std::string council = buildings.GetCouncilBuilding()->Data->Id;
    // A free offer beside the shipped ones.
    const auto offer = [](std::string_view table, const std::string& row) {
        Json rows = Json::Parse(Files::Read(Content::GetRoot() / "tables" / fmt::format("{}.json", table)));
        rows.Set("pack", Json::Parse(row));
        GameData::Tables().GetDataParsers().at(std::string(table))->ParseText(rows.Write());
    };
    offer("iap", R"({"Type": "OfferBundle", "RewardId": "pack", "CurrencyType": "None"})");
    offer("iap_rewards", fmt::format(R"({{"Heroes": "garrick:2", "Items": "ferry_oar:2:1", "PlayerLevel": {},
                                          "CouncilLevel": {}}})",
                                     level + 2, buildings.GetCouncilBuilding()->Data->Level + 1));
    IAP::IAPManager::Instance().Init(GameData::Tables().IAPData.Data, GameData::Tables().IAPRewardData.Data);
    // Nothing else on its way, so that the purchase's upload is the next.
    Skip(std::chrono::minutes(1));
    WaitUntil([this] { return Backend().IsIdle(); }, "the uploads before");
    Step(2);

    Owner listener;
    std::optional<Services::UserData> upload;
    Backend().RecordsSent.Subscribe(listener, [&upload](int, const Services::UserData& records) {
        if (!upload && records.contains("Heroes")) {
            upload = records;
        }
    });
    IAP::IAPManager::Instance().BuyIAP("pack");
    Until("IAPInfoPopup");
    ASSERT_TRUE(upload) << "the purchase uploads the save";
    ASSERT_GT(player.GetLevel(), level);
    ASSERT_NE(buildings.GetCouncilBuilding()->Data->Id, council);
    const SaveData& save = SaveData::Instance();
    for (const auto& [record, holds] :
         {std::pair{"Heroes", std::string(R"("garrick")")},
          {"Items", "ferry_oar"},
          {"Ints", fmt::format(R"("player_level":{})", save.ReadDataAsInt("player_level"))},
          {"Ints", fmt::format(R"("Premium":{})", save.ReadDataAsInt("Premium"))},
          {"Buildings", fmt::format(R"("Id":"{}")", buildings.GetCouncilBuilding()->Data->Id)}}) {
        EXPECT_THAT(upload->at(record), testing::HasSubstr(holds)) << record;
    }
    Tap("PlayerLevelUpPopup/Skip");
    Shot("purchase_level_up");
    Tap("PlayerLevelUpPopup/Continue");
    Until("IAPInfoPopup");
}

} // namespace
} // namespace Qel
