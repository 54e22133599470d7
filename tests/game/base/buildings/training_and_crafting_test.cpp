/*
 * Checks the two buildings that work through timed slots: the yard, which trains heroes, and the
 * workshop, which improves items. An entry is added, runs for its time, then waits with a bubble
 * until it is completed by a call. Some tests let time pass with ticks; others move an entry's
 * StartTime back, which finishes it without any tick. The fixture stands both buildings first, as
 * the accessors dereference what the manager returns.
 */
#include "game/base/buildings/estate_fixture.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/item_crafting_building.h"

namespace Qel::Testing {
namespace {

/// A training takes 100 seconds and a crafting 40.
class TimedUpgrades : public EstateFixture {
protected:
    TimedUpgrades()
    {
        Stand("yard_0");
        Stand("workshop_0");
    }

    static Base::HeroTrainingBuilding& Yard() { return *Manager().GetTrainingBuilding(); }
    static Base::ItemCraftingBuilding& Workshop() { return *Manager().GetItemCraftingBuilding(); }

    // Asks over the bus instead of calling the yard, so a refusal is not reported: the hero comes
    // back either way and the caller has to look at IsInTraining.
    static std::shared_ptr<BaseHero> Train(const std::string& id, int level = 0)
    {
        const auto hero = Recruit(id, level);
        Bus::Publish(Events::HeroAssignedToTraining{id});
        return hero;
    }
};

TEST_F(TimedUpgrades, TrainingIsDoneStrictlyAfterItsTime)
{
    const auto ada = Train("ada");
    Pass(100s);
    // At exactly 100 seconds the training still runs, so completing it changes nothing; one second
    // more is needed.
    Yard().CompleteSingle(*ada);
    EXPECT_EQ(ada->GetLevel(), 0);
    EXPECT_TRUE(Yard().BuildingActive.Get());

    Pass(1s);
    EXPECT_EQ(Yard().NotificationStatus.Get(), Bubble::TrainingComplete);
    EXPECT_FALSE(Yard().BuildingActive.Get());
    Yard().CompleteSingle(*ada);
    EXPECT_EQ(ada->GetLevel(), 1);
    EXPECT_FALSE(ada->IsInTraining);
    EXPECT_EQ(Yard().NotificationStatus.Get(), Bubble::None);
    EXPECT_EQ(LastEvent("hero_training_finished"),
              R"({"hero_name":"ada","hero_level":1,"speed_up":"","missions_finished":0})");
}

TEST_F(TimedUpgrades, YardTakesThreeBelowItsCapAndDiscountsThem)
{
    EXPECT_EQ(Yard().GetPremiumBulkFinishCost(), 1);
    // Levels count from 0 and the yard's cap is 5, so level 3 may still rise to 4, while level 4
    // is refused.
    EXPECT_FALSE(Train("ed", 4)->IsInTraining);
    // One finish costs 25. The totals fit a quarter off for two and half off for three: 50 * 0.75
    // and 75 * 0.5 both give 37.5, cut to 37.
    for (const auto& [id, total] : {std::pair{"ada", 25}, {"bo", 37}, {"cy", 37}}) {
        EXPECT_TRUE(Train(id, 3)->IsInTraining);
        EXPECT_FALSE(Yard().AssignHero(id));
        EXPECT_EQ(Yard().GetPremiumBulkFinishCost(), total) << id;
    }
    EXPECT_FALSE(Train("di")->IsInTraining);

    // The first entry is now finished and the second has 40 of its 100 seconds left. The finished
    // one no longer counts as active or adds to the price, though it has not been completed.
    Yard().Slots[0]->StartTime -= 101s;
    Yard().Slots[1]->StartTime -= 60s;
    EXPECT_EQ(Yard().GetActiveSlotCount(), 2);
    EXPECT_EQ(Yard().GetPremiumBulkFinishCost(), 26);
}

TEST_F(TimedUpgrades, TheFirstReasonNotToTrainIsNamedAndTheTopYardHasNoLevelToAskFor)
{
    using Base::TrainingBlock;
    const auto topYard = Stand<Base::HeroTrainingBuilding>("yard_1");
    struct Case {
        const char* Name;
        const Base::HeroTrainingBuilding& Yard;
        int Level;
        bool Fallen;
        TrainingBlock Block;
        int RequiredYardLevel;
    };
    // The order of the checks shows where two reasons meet: the top level comes before the yard's
    // cap, and the cap before the wounds. Level 8 meets the cap of 9 in the last yard, where no
    // higher yard could help, so it reads as LevelMaxed with 0 as the yard level to ask for.
    const Case cases[] = {
        {"trains", Yard(), 0, false, TrainingBlock::None, 0},
        {"above the yard's cap", Yard(), 4, false, TrainingBlock::YardLevelRequired, 2},
        {"the cap before the wounds", Yard(), 4, true, TrainingBlock::YardLevelRequired, 2},
        {"fallen", Yard(), 0, true, TrainingBlock::InHospital, 0},
        {"above the last yard's cap", *topYard, 8, false, TrainingBlock::LevelMaxed, 0},
        {"at the top level", Yard(), LevelCount - 1, false, TrainingBlock::LevelMaxed, 0},
    };
    for (const Case& test : cases) {
        // A new hero for each case, so neither level nor health carries over from the one before.
        const auto hero = Heroes().CreateHero("ada", test.Level);
        hero->SetHealth(test.Fallen ? 0 : static_cast<float>(hero->GetMaxHealth()));
        const Base::TrainingCheck check = test.Yard.CheckTraining(*hero);
        EXPECT_EQ(check.Block, test.Block) << test.Name;
        EXPECT_EQ(check.RequiredYardLevel, test.RequiredYardLevel) << test.Name;
    }
}

TEST_F(TimedUpgrades, CapsAreTheWholeLevelsOfTheirRows)
{
    EXPECT_EQ(Yard().GetTrainingLvlCap(), 5);
    EXPECT_EQ(Base::HeroTrainingBuilding::GetTrainingLvlCap(*Row("yard_1")), 9);
    EXPECT_EQ(Workshop().GetImprovementCap(), 5);
    // A copy, so the values tried below do not reach the shared table. Fractions are cut, not
    // rounded: 7.9 gives 7 and 0.5 gives 0.
    auto row = *Row("workshop_0");
    for (const auto& [value, cap] : {std::pair{7.9f, 7}, {0.5f, 0}, {12.0f, 12}}) {
        row.Value0 = value;
        EXPECT_EQ(Base::ItemCraftingBuilding::GetImprovementCap(row), cap) << value;
        EXPECT_EQ(Base::HeroTrainingBuilding::GetTrainingLvlCap(row), cap) << value;
    }
}

TEST_F(TimedUpgrades, CancelRefundsOneStepOnce)
{
    const auto ada = Train("ada", 2);
    Yard().CancelSingle(*ada);
    // The second cancel finds no training and pays nothing; otherwise the purse would hold the
    // cost of two steps.
    Yard().CancelSingle(*ada);
    EXPECT_FALSE(ada->IsInTraining);
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Food), ada->GetUpgradeCostFood());
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::TrainingSupplies), ada->GetUpgradeCostSpecial());
}

TEST_F(TimedUpgrades, UpgradedYardKeepsItsHeroes)
{
    const auto ada = Train("ada");
    Pass(101s);
    // The finished but unclaimed training has to survive the change of level, raise its bubble
    // again and still be completed.
    Upgrade("yard_0", CurrencyType::Premium);
    Pass(1s);
    EXPECT_EQ(Yard().NotificationStatus.Get(), Bubble::TrainingComplete);
    Yard().CompleteSingle(*ada);
    EXPECT_EQ(ada->GetLevel(), 1);
}

TEST_F(TimedUpgrades, WorkResumesBesideAnUnclaimedEntry)
{
    Train("ada");
    Workshop().AddItemToImprove(Gain("sword"));
    Pass(101s);
    // Ada and the sword are done but unclaimed. New work must set both buildings active again, and
    // they rest once it is done too, with all four entries still waiting.
    Train("bo");
    Workshop().AddItemToImprove(Gain("bun"));
    EXPECT_TRUE(Yard().BuildingActive.Get());
    EXPECT_TRUE(Workshop().BuildingActive.Get());
    Pass(101s);
    EXPECT_FALSE(Yard().BuildingActive.Get());
    EXPECT_FALSE(Workshop().BuildingActive.Get());
}

TEST_F(TimedUpgrades, ItemFinishedEarlyLeavesTheWorkshopAtRest)
{
    const auto sword = Gain("sword", 3);
    ASSERT_TRUE(Workshop().AddItemToImprove(sword));
    // The entry refers to the slot itself, so the changes below reach the workshop.
    const Base::ItemEntry entry = Workshop().Slots.front();
    EXPECT_EQ(Workshop().GetPremiumFinishCost(entry), 20);
    // No tick runs after this shift, so it is CompleteSingle that has to set the workshop to rest.
    entry->StartTime -= 41s;
    entry->SpeedUpType = "premium";
    Workshop().CompleteSingle(entry);

    EXPECT_FALSE(Workshop().BuildingActive.Get());
    EXPECT_EQ(LastEvent("item_improvement_finished"),
              R"({"itemId":"sword","item_level":4,"speed_up":"premium","missions_finished":0})");
    EXPECT_FALSE(Workshop().AddItemToImprove(sword)) << "at the cap";
}

TEST_F(TimedUpgrades, ScrappingTakesOnlyItsOwnBubbleAway)
{
    const auto sword = Gain("sword");
    Workshop().AddItemToImprove(sword);
    Pass(41s);
    // This bun was never in the workshop, so its removal must leave the sword's entry and bubble
    // alone.
    Bus::Publish(Events::ItemRemoved{Gain("bun")->GetInstanceId()});
    EXPECT_EQ(Workshop().NotificationStatus.Get(), Bubble::ItemImprovementComplete);
    Bus::Publish(Events::ItemRemoved{sword->GetInstanceId()});
    EXPECT_FALSE(Workshop().IsCrafting());
    EXPECT_EQ(Workshop().NotificationStatus.Get(), Bubble::None);
}

} // namespace
} // namespace Qel::Testing
