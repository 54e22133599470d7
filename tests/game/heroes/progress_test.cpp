// Where heroes and items meet the ledger, the goals and the buildings.
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using Currency::CurrencyType;
using GameData::GoalConditionType;

// Adds buildings, currencies and goals to the small world, since training, crafting and ranking up
// depend on them.
class HeroProgress : public HeroesFixture {
protected:
    static CurrencyManager& Ledger() { return CurrencyManager::Instance(); }

    /// Both take heroes and items up to the level shown as 6, in nine tenths of the time.
    static std::shared_ptr<Base::BaseBuilding> Build(const std::string& id)
    {
        // The limit is compared with the level as displayed. A hero of level 4, shown as 5, can
        // still step up to 6, while one of level 5 is already there.
        Table("buildings", R"({"yard": {"Type": "HeroTraining", "Value0": 6, "Value1": 0.9},
                               "workshop": {"Type": "ItemCrafting", "Value0": 6, "Value1": 0.9}})");
        Base::BuildingManager::Instance().CreateAndWriteToSaveData(id, id);
        return SaveData::Instance().ReadDataBuilding(id);
    }

    /// The progress of a new goal that is far from done.
    static const int& Count(GoalConditionType condition, const std::string& target = {})
    {
        const auto goal = std::make_shared<Goals::Goal>();
        goal->GoalData = std::make_shared<GameData::GoalData>();
        goal->GoalData->ConditionType = condition;
        goal->GoalData->ConditionTarget = target;
        // High enough that no test here completes the goal.
        goal->GoalValue = 100;
        GoalsManager::Instance().GoalsData.ActiveGoals.push_back(goal);
        return goal->CurrentValue;
    }
};

TEST_F(HeroProgress, TrainingNeedsAYardAFitHeroAndThePrice)
{
    const auto ada = Recruit("ada", 4);
    // With true the price is left out, so only the yard and the state of the hero decide.
    EXPECT_FALSE(ada->CanTrain(true));
    const auto yard = Build("yard");
    EXPECT_TRUE(ada->CanTrain(true));
    // Bo is shown as level 6, which is as far as this yard goes.
    EXPECT_FALSE(Recruit("bo", 5)->CanTrain(true));

    // The food is exactly the price, 10 + 16 / 4 = 14, and the supplies are one short of 1 + 4 / 2
    // = 3. Only the supplies can cause the refusal.
    Ledger().SetCurrency(CurrencyType::Food, 14);
    Ledger().SetCurrency(CurrencyType::TrainingSupplies, 2);
    EXPECT_FALSE(ada->CanTrain());
    Ledger().SetCurrency(CurrencyType::TrainingSupplies, 3);
    EXPECT_TRUE(ada->CanTrain());

    // The flags are tried one at a time and cleared again, so that each refusal has a single
    // cause.
    for (bool* isBusy : {&ada->IsInTraining, &ada->IsInHospital}) {
        *isBusy = true;
        EXPECT_FALSE(ada->CanTrain());
        *isBusy = false;
    }
    ada->SetHealth(0);
    EXPECT_FALSE(ada->CanTrain());
    // Health goes back above zero so that the next refusal can come only from the unfinished yard.
    ada->SetHealth(1);
    yard->Constructed.Set(false);
    EXPECT_FALSE(ada->CanTrain());
}

TEST_F(HeroProgress, AStepIsDoneStrictlyAfterItsDuration)
{
    struct Case {
        double Elapsed;
        bool IsDone;
        int Remaining;
    };
    const auto yard = Build("yard");
    const auto ada = Recruit("ada", 4);
    const DateTime start = DateTime::Parse("01/02/2030 10:00:00");
    // The step takes about 121 seconds with the yard's factor. At exactly 121 nothing remains, but
    // the step is not done yet; a fifth of a second later it is. The remaining time goes below
    // zero instead of stopping there.
    for (const Case c : {Case{0, false, 121}, {121, false, 0}, {121.2, true, 0}, {130, true, -9}}) {
        SCOPED_TRACE(c.Elapsed);
        // Time is read from the server clock, which the test sets by hand, so nothing has to wait.
        PlayfabManager::Instance().ServerTime = start.AddSeconds(c.Elapsed);
        EXPECT_EQ(ada->IsUpgradeDone(start, *yard), c.IsDone);
        EXPECT_EQ(ada->GetUpgradeTimeRemaining(start, *yard), c.Remaining);
    }
    // A start that was never set counts as done.
    EXPECT_TRUE(ada->IsUpgradeDone(DateTime(), *yard));
    // The clock still stands at 130 seconds from the last case. A bun of level 1 takes 14 seconds,
    // which the factor of 0.9 brings to 12.6, counted here as 12.
    EXPECT_EQ(Gain("bun", 1)->GetUpgradeTimeRemaining(start, *yard), 12 - 130);
}

TEST_F(HeroProgress, UpgradableItemsAreNewsOnlyWhenThereAreMoreThanBefore)
{
    Gain("bun");
    // Without a workshop no item can be upgraded, so there is no news.
    EXPECT_FALSE(Items().InventoryContainsNewUpgradableItems());
    Build("workshop");
    EXPECT_TRUE(Items().InventoryContainsNewUpgradableItems());
    // Stores the count of one bun, against which later counts are compared.
    Items().WriteCurrentUpgradableItemsToSaveData();

    // None of these three adds to the count: the first bun is at the workshop's limit, the second
    // is being crafted, and the sword is at the level of its wearer.
    Gain("bun", 5);
    Gain("bun")->IsCrafting = true;
    Wear(*Recruit("ada"), ItemSlotType::Weapon, Gain("sword"));
    EXPECT_FALSE(Items().InventoryContainsNewUpgradableItems());
    // Level 4 is still below the limit, so the count rises from 1 to 2, above the stored one.
    Gain("bun", 4);
    EXPECT_TRUE(Items().InventoryContainsNewUpgradableItems());
}

TEST_F(HeroProgress, EvolvingTakesTheLevelAndTheTrophies)
{
    const auto& ranked = Record<Events::HeroRankedUp>();
    const auto ada = Recruit("ada", 19);
    // One short of the 250 that the second rank costs.
    Ledger().SetCurrency(CurrencyType::Trophies, 249);
    EXPECT_FALSE(ada->TryRankUp());
    EXPECT_FALSE(Heroes().AreUpgradesAvailable());

    Ledger().SetCurrency(CurrencyType::Trophies, 1000);
    EXPECT_TRUE(Heroes().AreUpgradesAvailable());
    EXPECT_TRUE(ada->TryRankUp());
    // The 750 trophies left would cover the 600 of the third rank. What stops ada is her level,
    // shown as 20 where 30 is needed.
    EXPECT_FALSE(ada->TryRankUp());
    EXPECT_EQ(Ledger().GetCurrency(CurrencyType::Trophies), 750);
    EXPECT_EQ(ranked.size(), 1u);
    EXPECT_EQ(Local->Events.Find("hero_rank_increased").at(0).Write(),
              R"({"hero_name":"ada","hero_level":19,"hero_rank":2,"missions_finished":0})");

    ada->SetLevel(29);
    // With false no trophies are taken, but the level still has to fit; hence the step to 29,
    // shown as 30.
    EXPECT_TRUE(ada->TryRankUp(false));
    EXPECT_EQ(Ledger().GetCurrency(CurrencyType::Trophies), 750);
}

TEST_F(HeroProgress, GrowingCountsForGoals)
{
    const int& owned = Count(GoalConditionType::HeroesOwned);
    const int& levels = Count(GoalConditionType::HeroLevelUp);
    const int& levelsOfBo = Count(GoalConditionType::HeroLevelUpSpecific, "bo");
    const int& maxed = Count(GoalConditionType::HeroLevelMaxed);
    const int& upgraded = Count(GoalConditionType::ItemUpgraded);

    Recruit("ada", 37)->LevelUp();
    // Ada is now at 38, one below the top.
    EXPECT_EQ(maxed, 0);
    // Recruit returns the same ada, who goes from 38 to 39 and so counts as maxed. Asking for her
    // again does not count as another hero owned.
    Recruit("ada")->LevelUp();
    Recruit("bo")->LevelUp();
    Gain("bun")->CompleteUpgrading();
    // Two heroes are owned. Of the three level ups two are ada's and one is bo's, and only bo's
    // counts for the goal that names him.
    EXPECT_EQ((std::vector{owned, levels, levelsOfBo, maxed, upgraded}), (std::vector{2, 3, 1, 1, 1}));
}

TEST_F(HeroProgress, EquippingCountsForGoals)
{
    const int& equipped = Count(GoalConditionType::ItemEquip);
    const int& fullyEquipped = Count(GoalConditionType::HeroFullyEquipped);
    // An item with this flag is not counted again. All five kinds of item are at hand, but
    // equipping them moves the goal by 4, while the hero still counts as fully equipped.
    Gain("sword")->WasEquipedBeforeGoal = true;
    for (const char* id : {"bun", "fang", "boots", "pearl"}) {
        Gain(id);
    }

    Recruit("ada")->AutoEquipBestEquipment();
    EXPECT_EQ(equipped, 4);
    EXPECT_EQ(fullyEquipped, 1);
}

} // namespace
} // namespace Qel::Testing
