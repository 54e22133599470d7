// The hand-written saves that other journeys start from.
#include "game/base/buildings/building_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/store/shops/shop_building.h"
#include "support/journey.h"

namespace Qel {
namespace {

// Starts the game from a named save with a JSON of changes laid over it, then reads the outcome
// back through the singletons that the game itself uses. The first test looks at the returning
// player's save, features, buildings and the shop offers that follow from them, the second at the
// currency balances. Both end with changes that StartFrom must refuse with a DriveError, and
// nothing of the earlier start is read after that.
TEST_F(Journey, AnEstateBecomesTheSaveOfAReturningPlayer)
{
    // Premium and maelis's level come from these changes and read back as 7 and 5. The six items
    // are not named here, so they show that the rest of the estate survives the changes.
    StartFrom("established", R"({"Ints": {"Premium": 7}, "Heroes": {"maelis": {"Level": 5}}})");
    const SaveData& save = SaveData::Instance();
    EXPECT_FALSE(save.IsSaveDataFesh);
    EXPECT_EQ(save.ReadDataAsInt("Premium"), 7);
    EXPECT_EQ(save.ReadDataHero("maelis")->GetLevel(), 5);
    EXPECT_EQ(save.DataItem.size(), 6u);
    EXPECT_TRUE(FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::Goals));
    EXPECT_THAT(Record("Buildings"),
                testing::AllOf(testing::HasSubstr("council_lvl_5"), testing::HasSubstr("brannoch")));

    // The estate's shops are rolled for the heroes it gives: none of them is for hire, and the market's offers follow
    // their levels, not a newcomer's.
    const auto tavern = BuildingManager::GetHeroShopBuilding();
    // An empty tavern would let the loop below pass without a single check.
    ASSERT_FALSE(tavern->SelectedItems.empty());
    for (const auto& offer : tavern->SelectedItems) {
        EXPECT_FALSE(save.ContainsHero(offer.Id)) << offer.Id;
    }
    for (const auto& offer : BuildingManager::GetItemShopBuilding()->SelectedItems) {
        EXPECT_GT(offer.Level, 0) << offer.Id;
    }

    EXPECT_THROW(StartFrom("after_tutorial", R"({"Buildings": {"meadow_3": "castle"}})"), Drive::DriveError);
}

TEST_F(Journey, AnEstatesBalancesReachThePlayerAndAKeyThatTheGameNeverReadsIsRefused)
{
    StartFrom("established");
    using Currency::CurrencyType;
    // The first pair spells out its type, and the bare braces after it take theirs from it.
    // Without it the loop could not deduce its elements.
    for (const auto& [currency, amount] : {std::pair(CurrencyType::TrainingSupplies, 500),
                                           {CurrencyType::CommonDust, 300},
                                           {CurrencyType::RareDust, 200},
                                           {CurrencyType::EpicDust, 100},
                                           {CurrencyType::LegendaryDust, 50},
                                           {CurrencyType::FriendCoins, 100}}) {
        EXPECT_EQ(Currency::CurrencyManager::Instance().GetCurrency(currency), amount) << EnumName(currency);
    }
    // TrainingSupplies is a real balance, as the loop above shows, yet as a key under Ints it is
    // refused: a familiar name is not enough.
    for (const char* estate : {R"({"Ints": {"TrainingSupplies": 5}})", R"({"Strings": {"CompletedChapter": []}})"}) {
        EXPECT_THROW(StartFrom("after_tutorial", estate), Drive::DriveError) << estate;
    }
}

} // namespace
} // namespace Qel
