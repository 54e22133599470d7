/*
 * Checks the arithmetic of single items: scaled stats, rarity ranges, upgrade limits and costs,
 * and the statuses listed in the tooltip. Items come from the fixture's tables through Gain, and
 * the expected numbers are worked out from those tables. Most ranges there hold one value; the
 * rarity test uses the one that does not, and reads the item's own roll to know what to expect.
 */
#include "game/gamedata/status_effect_data.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using ItemRules = HeroesFixture;

// Damage starts at 10.4, shown as 11. Level 1 gives 10.4 * 1.5 = 15.6, shown as 16; rounding
// before the factor would give 16.5 and show 17. Level 2 adds 1 for 16.6, shown as 17. The chance
// of 0.053 is shown in percent: 5.3, 6.3, 7.3, rounded up.
TEST_F(ItemRules, StatsCompoundAndAreRoundedUpOnce)
{
    struct Case {
        int Level;
        const char *Damage, *CritChance;
    };
    // Damage is multiplied by 1.5 and then, for want of a factor, raised by 1. The table ends there.
    for (const Case c : {Case{0, "11", "6"}, {1, "16", "7"}, {2, "17", "8"}, {3, "17", "8"}}) {
        SCOPED_TRACE(c.Level);
        const auto sword = Gain("sword", c.Level);
        EXPECT_EQ(sword->GetStatDisplayValue(ItemStatType::Damage), c.Damage);
        EXPECT_EQ(sword->GetStatDisplayValue(ItemStatType::CritChance), c.CritChance);
        EXPECT_EQ(sword->GetStatDisplayValue(ItemStatType::Armour), "0");
        EXPECT_EQ(sword->GetStatDisplayValue(ItemStatType::Empty), "");
        // The second argument is an offset from the item's own level, and may be negative: -1
        // shows a level 1 sword as it was at level 0.
        EXPECT_EQ(Gain("sword", 1)->GetStatDisplayValue(ItemStatType::Damage, c.Level - 1), c.Damage);
    }
}

TEST_F(ItemRules, HundredthsAreRoundedInFloat)
{
    Item::ItemStats stats;
    // As a double this float lies just above a tenth, and would become 0.11.
    stats.Speed = 0.1f;
    EXPECT_EQ(stats.GetScaled(0).Speed, 0.1f);
}

TEST_F(ItemRules, TheRollKeepsItsPlaceInTheRangeOfEachRarity)
{
    const auto sword = Gain("sword", 0, RarityType::None);
    // Rarity None takes its numbers from the Common range, and its dust as well.
    EXPECT_EQ(sword->GetCurrentItemLevelStats().Damage, 11);
    EXPECT_EQ(sword->GetDustType(), Currency::CurrencyType::CommonDust);

    sword->ChangeRarity(RarityType::Epic);
    // The roll is a fraction of the range and survives the change of rarity. A roll of 0.5 would
    // give 20 + 20 * 0.5 = 30.
    EXPECT_EQ(sword->GetCurrentItemLevelStats().Damage, std::ceil(20 + 20 * sword->GetBaseStats().FirstStatRoll));
    EXPECT_EQ(sword->GetDustType(), Currency::CurrencyType::EpicDust);
}

TEST_F(ItemRules, AnUpgradeReachesTheWearerAndStopsAtItsLevel)
{
    const auto& leveled = Record<Events::ItemLeveledUp>();
    const auto ada = Recruit("ada", 1);
    const auto bun = Wear(*ada, ItemSlotType::Medicine, Gain("bun"));
    EXPECT_TRUE(bun->CanLevelUp());

    bun->IsCrafting = true;
    bun->CompleteUpgrading();
    EXPECT_FALSE(bun->IsCrafting);
    EXPECT_EQ(leveled.size(), 1u);
    // Ada has 310 health at level 1, and the bun's 40 is doubled to 80 by its new level. The
    // hero's current health follows without equipping the item again.
    EXPECT_EQ(ada->CurrentHealth, 310 + 80);
    // The bun is now at its wearer's level and can go no higher until it is taken off.
    EXPECT_FALSE(bun->CanLevelUp());

    ada->UnequipItem(ItemSlotType::Medicine);
    EXPECT_TRUE(bun->CanLevelUp());
    EXPECT_FALSE(Gain("bun", 99)->CanLevelUp());
    EXPECT_EQ(bun->GetUpgradeCostMaterial(), 8);
    EXPECT_EQ(bun->GetUpgradeCostDust(), 3);
    EXPECT_EQ(bun->GetUpgradeDuration(), 14);
}

TEST_F(ItemRules, TheTooltipExplainsTheStatusesInvolved)
{
    const auto types = [](const BaseItem& item) {
        std::vector<GameData::StatusType> found;
        for (const auto& source : item.GetTooltipData()) {
            // The cast to a reference throws if a source is anything but a status effect, which
            // fails the test.
            found.push_back(dynamic_cast<GameData::StatusEffectData&>(*source).Type);
        }
        return found;
    };
    // The order counts: the item's own status comes before the Taunt that follows from
    // IgnoreTaunt.
    EXPECT_EQ(types(*Gain("fang")), (std::vector{GameData::StatusType::Poison, GameData::StatusType::Taunt}));
    EXPECT_EQ(types(*Gain("pearl")), std::vector{GameData::StatusType::Taunt});
    EXPECT_TRUE(types(*Gain("sword")).empty());
}

} // namespace
} // namespace Qel::Testing
