/*
 * Checks what worn items do to a hero: they add to stats, extend the perk, move the health and are
 * announced when swapped. Each test recruits a hero, gains items and puts them on through the
 * fixture, then reads the totals from the hero. The last test lets the hero choose for itself,
 * where the item's level, the slot's lock and other wearers limit the choice.
 */
#include "game/gamedata/perk_data.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using Equipment = HeroesFixture;

TEST_F(Equipment, WornItemsAddUp)
{
    const auto cy = Recruit("cy");
    // The class slot has to be unlocked before anything is worn in it, or the second fang would be
    // left out of the sums.
    cy->ClassSlotUnlocked = true;
    Wear(*cy, ItemSlotType::Weapon, Gain("sword"));
    Wear(*cy, ItemSlotType::Defence, Gain("boots"));
    Wear(*cy, ItemSlotType::Damage, Gain("fang"));
    Wear(*cy, ItemSlotType::ClassSpecific, Gain("fang"));

    // The level's row gives 50 and the items the other 11.
    EXPECT_EQ(cy->GetDamage(), 61);
    EXPECT_EQ(cy->GetStatByType(GameData::HeroStatType::Damage, 0), 50);
    // The level's row alone, as the training and level-up screens compare it.
    const int level = cy->GetLevel();
    EXPECT_EQ(cy->GetDamageWithoutItems(level), 50);
    EXPECT_EQ(cy->GetCurrentLevelStats().Damage, 50);
    EXPECT_EQ(cy->GetArmourWithoutItems(level), 20);
    EXPECT_EQ(cy->GetResistanceWithoutItems(level), 0);
    EXPECT_EQ(cy->GetSpeed(), 12);
    EXPECT_FLOAT_EQ(cy->GetCritChance(), 0.06f);
    EXPECT_EQ(cy->GetIgnoreArmour(), 1);
    EXPECT_EQ(cy->GetBonusDamageToStatus("poison"), 0.5f);
    EXPECT_EQ(cy->GetBonusChanceToResist("poison"), 1);
    EXPECT_EQ(cy->GetBonusStatusEfficiency("poison"), 1.5f);
    EXPECT_EQ(cy->GetBonusDamageToStatus("haste"), 0);
    EXPECT_TRUE(cy->IsUnblockable());
    EXPECT_FALSE(cy->IsUndodgeable());
}

TEST_F(Equipment, ItemsExtendThePerkForAsLongAsTheyAreWorn)
{
    const auto ada = Recruit("ada");
    Wear(*ada, ItemSlotType::Defence, Gain("boots"));
    const auto pearl = Wear(*ada, ItemSlotType::Relic, Gain("pearl"));

    // GetPerk gives the hero's own component followed by those of the items, while the Perk
    // member, checked below, keeps its single one. Writing item components into Perk would leave
    // them there after the item is taken off.
    const auto components = ada->GetPerk()->Components;
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[1].Trigger, GameData::PerkComponent::TriggerCondition::OnHit);
    EXPECT_EQ(components[1].Chance, 0.25f);
    EXPECT_TRUE(components[1].ToAttacker);
    EXPECT_TRUE(ada->CanIgnoreTaunt());
    EXPECT_EQ(ada->Perk->Components.size(), 1u);

    ada->UnequipItem(pearl->GetInstanceId());
    EXPECT_FALSE(ada->CanIgnoreTaunt());
    Wear(*ada, ItemSlotType::Damage, Gain("fang"));
    EXPECT_FALSE(ada->GetPerk()->Components.back().ToAttacker);
}

TEST_F(Equipment, ASwapIsAnnouncedAsOffAndThenOn)
{
    const auto ada = Recruit("ada");
    const auto old = Wear(*ada, ItemSlotType::Weapon, Gain("sword"));
    // Recording starts after the first sword is on, so only the swap is counted.
    const auto& changes = Record<Events::ItemEquipStatusChanged>();

    // The class slot is still locked, so the boots stay off and no message is sent.
    EXPECT_FALSE(Wear(*ada, ItemSlotType::ClassSpecific, Gain("boots"))->IsEquipped);
    const auto fresh = Wear(*ada, ItemSlotType::Weapon, Gain("sword"));

    ASSERT_EQ(changes.size(), 2u);
    // An empty ItemId means that something came off and nothing went on. Ids follow the order of
    // gaining: the old sword is 0, the boots 1 and the new sword 2.
    EXPECT_EQ(changes[0].ItemId, std::nullopt);
    EXPECT_EQ(changes[0].UnequippedItemId, 0);
    EXPECT_EQ(changes[1].ItemId, 2);
    EXPECT_EQ(changes[1].UnequippedItemId, 0);
    EXPECT_FALSE(old->IsEquipped);
    EXPECT_TRUE(fresh->IsEquipped && !fresh->IsNew);
    EXPECT_EQ(Local->Events.Find("hero_equipped").back().Write(),
              R"({"hero_name":"ada","hero_level":0,"equipment_type":"Weapon","equipment_name":"sword",)"
              R"("missions_finished":0})");
}

TEST_F(Equipment, HealthFollowsTheMaximumButNeverRevivesOrGoesNegative)
{
    const auto ada = Recruit("ada");
    const auto small = Wear(*ada, ItemSlotType::Medicine, Gain("bun"));
    EXPECT_EQ(ada->CurrentHealth, 340);

    ada->SetHealth(10);
    // The swap counts as one change. The rare bun raises the maximum by 20 more than the plain
    // one, so 10 becomes 30; taking 40 off first would have hit zero on the way.
    Wear(*ada, ItemSlotType::Medicine, Gain("bun", 0, RarityType::Rare));
    EXPECT_EQ(ada->CurrentHealth, 30);

    // The rare bun's 60 go, and 30 - 60 stops at 0.
    ada->UnequipItem(ItemSlotType::Medicine);
    EXPECT_EQ(ada->CurrentHealth, 0);
    // At 0 a higher maximum, from an item or from the party's perks, adds no health.
    Wear(*ada, ItemSlotType::Medicine, small);
    ada->InitPerkBonuses({ada});
    EXPECT_EQ(ada->CurrentHealth, 0);
}

TEST_F(Equipment, TheBestOfWhatFitsIsPutOn)
{
    const auto ada = Recruit("ada", 1);
    // The only bun is on bo, and an item that another hero wears is not on offer to ada.
    Wear(*Recruit("bo", 1), ItemSlotType::Medicine, Gain("bun", 1, RarityType::Rare));
    EXPECT_FALSE(ada->CanEquipItems());
    Gain("sword", 1);
    const auto hardest = Gain("sword", 0, RarityType::Epic);
    // Level 2 is above ada's level 1, so the strongest sword does not fit.
    Gain("sword", 2, RarityType::Epic);
    Gain("pearl", 0, RarityType::Legendary);
    Gain("pearl", 1);
    // Among relics the level outweighs the rarity, so this one beats the legendary pearl of level
    // 0. Of two equals the one gained first wins.
    const auto firstOfTheBest = Gain("pearl", 1, RarityType::Rare);
    Gain("pearl", 1, RarityType::Rare);
    Gain("boots");
    const auto spare = Gain("boots");
    EXPECT_TRUE(ada->CanEquipItems());

    // Medicine is missing from the list, as bo still wears the bun.
    EXPECT_EQ(ada->AutoEquipBestEquipment(),
              (std::vector{ItemSlotType::Weapon, ItemSlotType::Defence, ItemSlotType::Relic}));
    EXPECT_EQ(ada->GetItemAtSlot(ItemSlotType::Weapon), hardest);
    EXPECT_EQ(ada->GetItemAtSlot(ItemSlotType::Relic), firstOfTheBest);
    // The spare boots would fit only the class slot, which is locked until the next step.
    EXPECT_FALSE(ada->CanEquipItems());

    ada->ClassSlotUnlocked = true;
    EXPECT_EQ(ada->AutoEquipBestEquipment(), std::vector{ItemSlotType::ClassSpecific});
    EXPECT_EQ(ada->GetItemAtSlot(ItemSlotType::ClassSpecific), spare);

    ada->UnequipAllItems();
    EXPECT_FALSE(spare->IsEquipped);
    // All six slots are empty, the unlocked class slot among them.
    EXPECT_EQ(ada->EmptyEquipmentSlots().size(), 6u);
}

} // namespace
} // namespace Qel::Testing
