/*
 * Checks what the hero and item managers decide about the collection as a whole: who may join, how
 * much room is left, which ids are given out, and how averages, healing and shop offers work.
 * Small storage caps are made by lowering the configured ones, so that one or two entries fill
 * them. Events are recorded from the start of a test and compared at its end, which also shows
 * which calls published nothing.
 */
#include "game/heroes/item/item_shop_data.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using GameData::SlotType;
using Roster = HeroesFixture;

TEST_F(Roster, AHeroJoinsOnceAndOnlyWhileThereIsRoom)
{
    const auto& acquired = Record<Events::HeroAcquired>();
    // Leaves room for 4 - 3 = 1 hero.
    Heroes().ChangeStorageCap(-3);

    EXPECT_TRUE(Heroes().TryCreateAndAddHero("ada", 2, "starting_hero", false));
    EXPECT_FALSE(Heroes().InventoryContainsNewHeroes());
    // A hero already owned counts as success even with a full roster, but nothing changes: the
    // level stays 2 and no event is sent.
    EXPECT_TRUE(Heroes().TryCreateAndAddHero("ada", 9, "mission"));
    EXPECT_EQ(Heroes().GetHeroInstance("ada")->GetLevel(), 2);
    EXPECT_FALSE(Heroes().TryCreateAndAddHero("bo", 0, "mission"));
    // The last argument lets a hero in beyond the cap, where bo was just refused.
    EXPECT_TRUE(Heroes().TryCreateAndAddHero("cy", 0, "iap_shop", true, true));

    EXPECT_EQ(SaveData::Instance().DataHero.Keys(), (std::vector<std::string>{"ada", "cy"}));
    ASSERT_EQ(acquired.size(), 2u);
    EXPECT_EQ(acquired[1].Source, "iap_shop");
    EXPECT_EQ(Local->Events.Find("hero_earned").at(1).Write(),
              R"({"hero_soruce":"iap_shop","hero_name":"cy","missions_finished":0})");
}

TEST_F(Roster, KnowsItsBestHeroes)
{
    EXPECT_EQ(Heroes().GetTopHeroesAverageLevel(4), 0);
    // None stands for a hero of whatever class, so it fails only while the roster is empty.
    EXPECT_FALSE(Heroes().HasHeroOfClass(GameData::ClassType::None));
    Recruit("bo", 3);
    Recruit("cy", 7);
    // The sum is divided by the heroes there are, not by the number asked for: (3 + 7) / 2 = 5.
    EXPECT_EQ(Heroes().GetTopHeroesAverageLevel(4), 5);
    EXPECT_TRUE(Heroes().HasHeroOfClass(GameData::ClassType::None));
    EXPECT_FALSE(Heroes().HasHeroOfClass(GameData::ClassType::Tank));
    Recruit("ada", 9);
    Recruit("di", 7);
    // (9 + 7 + 7 + 3) / 4 = 6.5, cut down to 6.
    EXPECT_EQ(Heroes().GetTopHeroesAverageLevel(4), 6);
    EXPECT_EQ(Heroes().GetTopHeroesAverageLevel(2), 8);
    EXPECT_EQ(Heroes().GetCurrentHeroMaxLevel(), 9);
    // A record is known by the table's own object, not by what it holds.
    EXPECT_EQ(Heroes().GetHeroID(*Heroes().GetHero("cy")), "cy");
    EXPECT_EQ(Heroes().GetHeroID(GameData::HeroData(*Heroes().GetHero("cy"))), std::nullopt);
}

TEST_F(Roster, OnlyTheWalkingWoundedHealAfterAFight)
{
    Recruit("ada")->Damage(100);
    // The full 300 is taken, so bo is at zero and must not be healed, just as cy must not be while
    // in hospital.
    Recruit("bo")->Damage(300);
    Recruit("cy")->Damage(100);
    Recruit("cy")->IsInHospital = true;

    Heroes().HealAfterCombat();
    EXPECT_EQ(Recruit("ada")->CurrentHealth, 300);
    EXPECT_EQ(Recruit("bo")->CurrentHealth, 0);
    EXPECT_EQ(Recruit("cy")->CurrentHealth, 200);
}

TEST_F(Roster, OnlyUnwornItemsTakeRoomAndNoIdIsUsedTwice)
{
    const auto& acquired = Record<Events::ItemAcquired>();
    // Leaves room for 20 - 19 = 1 item.
    Items().ChangeStorageCap(-19);

    const auto sword = Gain("sword");
    EXPECT_EQ(Gain("bun"), nullptr);
    // A worn sword no longer takes up room, which is why the next bun fits.
    Wear(*Recruit("ada"), ItemSlotType::Weapon, sword);
    EXPECT_FALSE(Items().HasAnyFreeItems());
    EXPECT_EQ(Gain("bun", 2)->GetInstanceId(), 1);
    // The number is the highest level allowed: a bun of level 2 passes at 2 and not at 1.
    EXPECT_TRUE(Items().HasFreeItemsForSlot(SlotType::Medicine, 2));
    EXPECT_FALSE(Items().HasFreeItemsForSlot(SlotType::Medicine, 1));
    // The last argument lets the item in although the single place is taken.
    EXPECT_NE(Items().TryCreateAndAddItem("fang", 0, RarityType::Rare, "chest", true), nullptr);
    EXPECT_EQ(Items().CurrentItemCount(), 2);
    ASSERT_EQ(acquired.size(), 3u);
    EXPECT_EQ(acquired[1].ItemInstanceId, 1);
    EXPECT_EQ(acquired[2].ItemInstanceId, acquired[2].Item->GetInstanceId());
    EXPECT_EQ(Local->Events.Find("item_earned").at(2).Write(),
              R"({"item_source":"chest","item_name":"fang","missions_finished":0})");

    // Deletes the fang, the item with the highest id. Its number must stay used even after a
    // reload, so the next item gets 3. The reload also brings back the full cap, which makes room
    // for the items below.
    SaveData::Instance().DeleteItem(2);
    Reload();
    EXPECT_EQ(Gain("fang")->GetInstanceId(), 3);
    Gain("boots");
    EXPECT_FALSE(Items().HasItemsOfAllTypes());
    Gain("pearl");
    // The worn sword counts as well; with the pearl there is one item of each of the five types.
    EXPECT_TRUE(Items().HasItemsOfAllTypes());
}

TEST_F(Roster, TheBuyerGetsTheVeryItemOnOffer)
{
    // Takes id 0, so that the sword's id of 1 cannot be mistaken for a default.
    Gain("bun");
    const auto offer = Items().CreateItemShopData("sword", 0, RarityType::Epic);
    EXPECT_EQ(offer->GetCurrency(), Currency::CurrencyType::Premium);
    // The offer holds a finished item that is not in the inventory until it is bought.
    EXPECT_FALSE(Items().HasItem("sword"));

    EXPECT_TRUE(Items().TryToBuyCreatedItem(*offer, "shop"));
    // Compares pointers: the stored item is the offered object itself, with the same rolls, not a
    // new one of the same kind.
    EXPECT_EQ(SaveData::Instance().ReadDataItem(1), offer->itemInstance);
    EXPECT_EQ(offer->itemInstance->GetInstanceId(), 1);
}

} // namespace
} // namespace Qel::Testing
