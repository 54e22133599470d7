/*
 * Checks the rules of a single hero: rank and level limits, training costs, sale value, health,
 * party perks, moves, clones and event heroes. Expected values follow from ada's table, where the
 * maximum health is 300 + 10 x level and levels run from 0 to 39. Heroes come either from
 * CreateHero, for questions about one level, or from Recruit, where the roster or the save takes
 * part. Changes of level or rank are followed through recorded bus messages, and a change of the
 * maximum usually moves the current health with it.
 */
#include "game/combat/rules/combat_move.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using Currency::CurrencyType;
using HeroRules = HeroesFixture;

TEST_F(HeroRules, ANewHeroHasTheRankThatItsLevelImplies)
{
    struct Case {
        int Given, GivenRank, Level, Rank;
    };
    // Each ten levels imply one rank, and a given rank is added on top: level 12 with rank 2 makes
    // 1 + 2 = 3. Levels are first brought into 0 to 39, so 45 becomes 39 with rank 3.
    for (const Case c : {Case{9, 0, 9, 0}, {10, 0, 10, 1}, {12, 2, 12, 3}, {45, 0, 39, 3}, {-3, 0, 0, 0}}) {
        SCOPED_TRACE(c.Given);
        const BaseHero hero(Heroes().GetHero("ada"), c.Given, c.GivenRank, "ada");
        EXPECT_EQ(hero.GetLevel(), c.Level);
        EXPECT_EQ(hero.StartingLevel, c.Level);
        EXPECT_EQ(hero.Rank, c.Rank);
        EXPECT_EQ(hero.StartingRank, c.Rank);
        EXPECT_EQ(hero.CurrentHealth, 300 + 10 * c.Level);
    }
}

TEST_F(HeroRules, RanksGateTheLevels)
{
    struct Case {
        const char* Id;
        int Level, Rank;
        bool CanLevelUp, MayEvolve;
        int Cost, NextCap;
    };
    // Levels count from 0, so rank 0 ends at level 9, where the hero must evolve before it can
    // grow. NextCap counts from 1 and stops at 40. A cost of -1 means that there is no further
    // rank to buy, which also keeps bo at level 19 from evolving.
    const Case cases[] = {{"ada", 8, 0, true, false, 100, 20}, {"ada", 9, 0, false, true, 100, 20},
                          {"ada", 9, 1, true, false, 250, 30}, {"ada", 29, 2, false, true, 600, 40},
                          {"ada", 38, 3, true, false, -1, 40}, {"ada", 39, 3, false, false, -1, 40},
                          {"bo", 19, 1, false, false, -1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at level {}, rank {}", c.Id, c.Level, c.Rank));
        const auto hero = Heroes().CreateHero(c.Id, c.Level);
        // Creation sets the rank that the level implies, 0 for level 9, so the rank under test is
        // put in afterwards.
        hero->Rank = c.Rank;
        EXPECT_EQ(hero->CanHeroLevelUp(), c.CanLevelUp);
        EXPECT_EQ(hero->IsEvolveLevelRequirementMet(), c.MayEvolve);
        EXPECT_EQ(hero->EvolveTrophyCost(), c.Cost);
        EXPECT_EQ(hero->GetMaxLevelForNextRank(), c.NextCap);
    }
}

TEST_F(HeroRules, TrainingGetsDearerAndSlower)
{
    struct Case {
        int Level, Food, Supplies, Seconds;
    };
    // Supplies are 1.5, 2.5 and 3.5 at levels 1, 3 and 5: halves go to the even neighbour.
    for (const Case c : {Case{1, 10, 2, 84}, {3, 12, 2, 116}, {4, 14, 3, 135}, {5, 16, 4, 156}}) {
        SCOPED_TRACE(c.Level);
        const auto hero = Heroes().CreateHero("ada", c.Level);
        EXPECT_EQ(hero->GetUpgradeCostFood(), c.Food);
        EXPECT_EQ(hero->GetUpgradeCostSpecial(), c.Supplies);
        EXPECT_EQ(hero->GetUpgradeDuration(), c.Seconds);
    }
}

TEST_F(HeroRules, GrowingKeepsTheWoundsAndIsAnnounced)
{
    const auto& leveled = Record<Events::HeroLeveledUp>();
    const auto& ranked = Record<Events::HeroRankedUp>();
    const auto ada = Recruit("ada");
    ada->Damage(100);
    ada->IsInTraining = true;

    ada->CompleteUpgrading();
    EXPECT_FALSE(ada->IsInTraining);
    EXPECT_EQ(ada->GetLevel(), 1);
    // The wound of 100 stays while the maximum grows: 310 - 100 = 210, and at level 39 690 - 100 =
    // 590.
    EXPECT_EQ(ada->CurrentHealth, 210);
    ASSERT_EQ(leveled.size(), 1u);
    EXPECT_EQ(leveled[0].Hero, ada);

    ada->MaxOut();
    EXPECT_TRUE(ada->IsLevelMaxed() && ada->IsRankMaxed());
    EXPECT_EQ(ada->CurrentHealth, 590);
    // MaxOut passes many levels and several ranks but sends one message of each kind.
    EXPECT_EQ(leveled.size(), 2u);
    EXPECT_EQ(ranked.size(), 1u);
}

TEST_F(HeroRules, SellingReturnsHalfOfWhatWasSpentSinceJoining)
{
    using Refund = OrderedMap<CurrencyType, int>;
    const auto ada = Recruit("ada", 3);
    // Half of the price at the level of joining: (100 + 50 x 3) / 2 = 125.
    EXPECT_EQ(ada->GetRefundAmounts(), (Refund{{CurrencyType::Food, 125}}));

    ada->SetLevel(6);
    ada->RankUp();
    // Training from 3 to 6 adds the steps of levels 3, 4 and 5. Each currency is summed first and
    // then halved, rounding down, so the supplies give 9 / 2 = 4. The trophies are half of the 100
    // that the first rank costs.
    EXPECT_EQ(ada->GetRefundAmounts(), (Refund{{CurrencyType::Food, 125 + (12 + 14 + 16) / 2},
                                               {CurrencyType::Trophies, 50},
                                               {CurrencyType::TrainingSupplies, (2 + 3 + 4) / 2}}));

    // A price in gems comes back as food, and the rank that the hero joined with is not refunded.
    EXPECT_EQ(Recruit("bo", 10)->GetRefundAmounts(), (Refund{{CurrencyType::Food, 42 * 10 / 2}}));
}

// A hero or an item that joins at a level beyond what the tables hold, as a reward's row may say, joins at the nearest
// level that they hold, all through: its sale or its scrap pays what that level's would, and no more.
TEST_F(HeroRules, ALevelBeyondTheTablesJoinsAsTheNearestThatTheyHold)
{
    for (const auto [given, held] : {std::pair{1000, 39}, std::pair{-5, 0}}) {
        SCOPED_TRACE(given);
        const auto ada = Recruit("ada", given);
        EXPECT_EQ(ada->StartingLevel, held);
        // For 1000 this is (100 + 50 x 39) / 2 = 1025, and for -5 it is 100 / 2 = 50.
        EXPECT_EQ(ada->GetRefundAmounts(),
                  (OrderedMap<CurrencyType, int>{{CurrencyType::Food, (100 + 50 * held) / 2}}));
        // Removes ada from the save so that the next round can recruit her afresh.
        SaveData::Instance().DeleteHero("ada");

        const auto sword = Gain("sword", given);
        EXPECT_EQ(sword->StartingLevel, held);
        EXPECT_EQ(Items().GetScrapRefund(*sword).Materials, Items().GetScrapRefund(*Gain("sword", held)).Materials);
    }
}

TEST_F(HeroRules, HealthStaysWithinItsBounds)
{
    const auto ada = Recruit("ada");
    ada->Damage(1000);
    EXPECT_EQ(ada->CurrentHealth, 0);
    EXPECT_TRUE(ada->IsHospitalized());
    ada->Heal(1000);
    EXPECT_EQ(ada->CurrentHealth, 300);
    ada->SetHealth(500);
    EXPECT_EQ(ada->GetCurrentHealth(), 300);
    EXPECT_FALSE(ada->IsDamaged());
}

TEST_F(HeroRules, ThePartysPerksRaiseTheHealthOfAClass)
{
    const auto ada = Recruit("ada");
    const auto bo = Recruit("bo");
    Wear(*ada, ItemSlotType::Medicine, Gain("bun"));
    ada->Damage(100);

    // The party includes the hero herself, and an empty place in it is passed over.
    ada->InitPerkBonuses({ada, nullptr, bo});
    bo->InitPerkBonuses({ada, nullptr, bo});
    EXPECT_EQ(ada->GetMaxHealth(), 300 + 40 + 45);
    // She had 340 - 100 = 240; the party's 45 raise the maximum and the current health alike.
    EXPECT_EQ(ada->CurrentHealth, 285);
    EXPECT_EQ(bo->GetMaxHealth(), 300);
    EXPECT_EQ(ada->GetPower(), 227);

    // No party takes the bonus off the maximum. The current health of 285 is below 340 and stays.
    ada->InitPerkBonuses(nullptr);
    EXPECT_EQ(ada->GetMaxHealth(), 340);
    EXPECT_EQ(ada->CurrentHealth, 285);
}

TEST_F(HeroRules, ARestartDoesNotAddThePartysBonusAgain)
{
    // Her own perk raises her maximum from 300 to 330; whole she stays whole, and wounded she gains nothing.
    Recruit("ada");
    for (const auto [wound, health] : {std::pair{0.f, 330.f}, std::pair{100.f, 230.f}}) {
        // The second round wounds the hero that the first one left behind, whole at 330, so 230 is
        // expected.
        Heroes().GetHeroInstance("ada")->Damage(wound);
        for (int start = 0; start < 3; ++start) {
            // Fetched again for each start, since Reload ends the previous pass.
            const auto ada = Heroes().GetHeroInstance("ada");
            ada->InitPerkBonuses({ada});
            EXPECT_EQ(ada->CurrentHealth, health) << "wounded by " << wound << ", start " << start;
            Reload();
        }
    }
}

TEST_F(HeroRules, MovesAreLockedByLevel)
{
    const Combat::MoveSet moves = Heroes().CreateHero("ada", 4)->GenerateMoves();
    // A locked move is still part of the set; it only carries the mark. Special opens exactly at
    // level 5.
    EXPECT_EQ(moves.Keys(), (std::vector{Combat::MoveSlot::Basic, Combat::MoveSlot::Special}));
    EXPECT_FALSE(moves.at(Combat::MoveSlot::Basic)->IsMoveLockedByLevel());
    EXPECT_TRUE(moves.at(Combat::MoveSlot::Special)->IsMoveLockedByLevel());
    EXPECT_FALSE(Heroes().CreateHero("ada", 5)->GenerateMoves().at(Combat::MoveSlot::Special)->IsMoveLockedByLevel());
}

TEST_F(HeroRules, ACloneStartsWholeWithItsOwnProvidersItems)
{
    struct Satchel : IItemDataProvider {
        // Returns the held item whatever id is asked for, so the clone's item can be told apart
        // from the one in the save.
        std::shared_ptr<BaseItem> GetItem(int) const override { return Held; }
        bool AllowItemEquip() const override { return false; }
        std::shared_ptr<BaseItem> Held;
    };
    const auto ada = Recruit("ada");
    auto satchel = std::make_unique<Satchel>();
    // A copy, not the worn item itself, which makes the pointer comparison below meaningful.
    satchel->Held = std::make_shared<BaseItem>(*Wear(*ada, ItemSlotType::Medicine, Gain("bun")));
    ada->Damage(100);
    ada->IsInTraining = true;

    BaseHero clone(*ada, *satchel);
    // The original takes its bun off before the clone is set up. The clone still reaches 300 + 40
    // through its own provider, and neither the wound nor the training is carried over.
    ada->UnequipItem(ItemSlotType::Medicine);
    clone.SetupCloned();
    EXPECT_EQ(clone.CurrentHealth, 340);
    EXPECT_FALSE(clone.IsInTraining);
    EXPECT_EQ(clone.GetItemAtSlot(ItemSlotType::Medicine), satchel->Held);

    // The clone does not own its provider. Once that is gone, a slot reads as empty instead of
    // reaching into freed memory.
    satchel.reset();
    EXPECT_EQ(clone.GetItemAtSlot(ItemSlotType::Medicine), nullptr);
}

TEST_F(HeroRules, AnEventHeroKeepsUpWithTheRoster)
{
    auto guest = Heroes().CreateHero("ed", 20);
    guest->SetAsEventHero();
    // With nobody in the roster the event hero drops from 20 to 0, then takes the level of ada
    // when she joins.
    EXPECT_EQ(guest->GetLevel(), 0);

    const auto ada = Recruit("ada", 7);
    EXPECT_EQ(guest->GetLevel(), 7);
    guest->Damage(50);
    ada->LevelUp();
    // Following the roster to level 8 also makes the guest whole: 380, where keeping the wound of
    // 50 would give 330.
    EXPECT_EQ(guest->CurrentHealth, 380);

    // Counted before the second SetAsEventHero, so anything that call might add must go with the
    // guest too. Two fewer than before means that none of its subscriptions is left behind.
    const int subscriptions = Bus::SubscriptionCount();
    guest->SetAsEventHero();
    guest.reset();
    EXPECT_EQ(Bus::SubscriptionCount(), subscriptions - 2);
}

} // namespace
} // namespace Qel::Testing
