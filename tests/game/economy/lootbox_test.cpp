/*
 * Checks what opening a chest yields: item levels, rolled currencies, stored items and the
 * chest_opened event. The fixture parses small tables, hands the chest table to the shared
 * manager, then adds two heroes and the popup root. Tests call the manager directly and read the
 * results from balances, saved items and recorded events. Random results are rolled many times and
 * compared by their extremes.
 */
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/events/economy_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/heroes_fixture.h"
#include "game/ui/popups/popup_root.h"
#include "support/expected_errors.h"

#include <set>

namespace Qel::Testing {
namespace {

using Currency::CurrencyType;
using IAP::LootboxManager;

/// The best hero is at level 9. Rare items come from two levels below to one above it, epic ones from far below.
class Chests : public HeroesFixture {
protected:
    Chests()
    {
        // The stick's maximum of 8 lies inside the rare range of 7 to 10, so it shows the cut at
        // an item's own maximum, which the bow at 30 never reaches.
        Table("items", R"({"bow": {"Type": "Weapon", "FirstStatType": "Damage", "SecondStatType": "Empty",
                                   "MaxLevel": 30},
                           "stick": {"Type": "Weapon", "FirstStatType": "Damage", "SecondStatType": "Empty",
                                     "MaxLevel": 8}})");
        Table("item_level_scaling", R"({"LootboxRewardsRareMin": -2, "LootboxRewardsRareMax": 1,
                                        "LootboxRewardsEpicMin": -12, "LootboxRewardsEpicMax": -11})");
        Table("lootboxes",
              R"({"gems": {"MinPremium": 5, "MaxPremium": 10, "RareItemsAmount": 3, "RareItems": "stick"}})");
        Chest().Init(GameData::Tables().LootboxData.Data);
        // Two levels make the choice visible: counting from bo would put rare items at 1 to 4
        // instead of 7 to 10.
        Recruit("bo", 3);
        Recruit("ada", 9);
        // The opening popup shows what was granted.
        Template<UI::PopupRoot>::Own().Instantiate();
    }

    void TearDown() override
    {
        Scenes::Instance().DestroyAll();
        HeroesFixture::TearDown();
    }

    static LootboxManager& Chest() { return LootboxManager::Instance(); }
};

TEST_F(Chests, ItemLevelsFollowTheBestHeroWithinTheItemsMaximum)
{
    using GameData::RarityType;
    struct Case {
        RarityType Rarity;
        const char* Item;
        int Lowest, Highest;
    };
    // With the best hero at 9, rare gives 9 - 2 = 7 up to 9 + 1 = 10, and epic gives -3 to -2,
    // which is raised to 0. Common has no entry in the scaling table and stays at 9.
    for (const Case c : {Case{RarityType::Rare, "bow", 7, 10},
                         {RarityType::Epic, "bow", 0, 0},
                         {RarityType::Rare, "stick", 7, 8},
                         {RarityType::Common, "bow", 9, 9}}) {
        SCOPED_TRACE(fmt::format("{} {}", EnumName(c.Rarity), c.Item));
        std::set<int> levels;
        for (const Events::ItemAcquired& acquired : LootboxManager::RollItemIds(200, {c.Item}, c.Rarity)) {
            levels.insert(acquired.Item->GetLevel());
            EXPECT_EQ(acquired.Item->GetRarity(), c.Rarity);
        }
        // Stops here on no rolls, since begin and rbegin of an empty set must not be dereferenced.
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(*levels.begin(), c.Lowest);
        EXPECT_EQ(*levels.rbegin(), c.Highest);
    }
    EXPECT_EQ(LootboxManager::GetItemsLevelRange(RarityType::Rare).MinLevel, 7);
    EXPECT_EQ(LootboxManager::GetItemsLevelRange(RarityType::Rare).MaxLevel, 10);
    EXPECT_EQ(LootboxManager::GetItemsLevelRange(RarityType::Epic).MaxLevel, 0);
}

TEST_F(Chests, EveryCurrencyIsRolledAndGrantedPastTheCaps)
{
    // Adding the negated cap leaves no room for items, yet all three per chest must still be
    // stored.
    Items().ChangeStorageCap(-Items().GetItemStorageCap());
    const auto& updates = Record<Events::CurrencyUpdated>();
    std::set<int> gems;
    // If the six amounts from 5 to 10 are equally likely, 60 openings miss one of the ends about
    // once in 28,000 runs.
    for (int opening = 0; opening < 60; ++opening) {
        const int before = CurrencyManager::Instance().GetCurrency(CurrencyType::Premium);
        Chest().GiveLootbox("gems", "reward", SfxType::LootboxOpenEpic);
        gems.insert(CurrencyManager::Instance().GetCurrency(CurrencyType::Premium) - before);
    }
    EXPECT_EQ(*gems.begin(), 5);
    EXPECT_EQ(*gems.rbegin(), 10);
    // Nine currencies an opening, those that came to nothing included.
    EXPECT_EQ(updates.size(), 60u * 9);
    EXPECT_EQ(SaveData::Instance().DataItem.size(), 60u * 3);
    EXPECT_EQ(Local->Events.Find("chest_opened").back().Write(),
              R"({"chest_type":"reward","chest_name":"gems","missions_finished":0})");
}

TEST_F(Chests, AnOfferSaysWhetherItsChestWasFree)
{
    struct Case {
        GameData::IAPType Type;
        int Price;
        const char* ChestType;
    };
    // The price decides for a plain chest alone: an ad chest is free even at 30, and an event
    // chest is paid even at 0.
    for (const Case c : {Case{GameData::IAPType::Lootbox, 0, "free"},
                         {GameData::IAPType::Lootbox, 30, "paid"},
                         {GameData::IAPType::AdLootbox, 30, "free"},
                         {GameData::IAPType::EventLootbox, 0, "paid"}}) {
        GameData::IAPData offer;
        offer.Type = c.Type;
        offer.CurrencyPrice = c.Price;
        Chest().GiveLootbox("gems", offer);
        EXPECT_EQ(Local->Events.Find("chest_opened").back()["chest_type"].AsString(), c.ChestType)
            << EnumName(c.Type) << " at " << c.Price;
    }
}

TEST_F(Chests, AnUnknownChestGivesNothing)
{
    // Declared before the call, so that the logged error is already expected when it comes.
    const ExpectedErrors expected("Could not find lootbox: lost");
    Chest().GiveLootbox("lost", "reward", SfxType::LootboxOpenEpic);
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(CurrencyType::Premium), 0);
    EXPECT_TRUE(SaveData::Instance().DataItem.empty());
}

} // namespace
} // namespace Qel::Testing
