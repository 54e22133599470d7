// Where heroes and items meet the ledger, the goals and the buildings.
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "heroes_fixture.h"

namespace Qel::Testing {
namespace {

using Currency::CurrencyType;
using GameData::GoalConditionType;

class HeroProgress : public HeroesFixture {
protected:
    static CurrencyManager& Ledger() { return CurrencyManager::Instance(); }

    /// The progress of a new goal that is far from done.
    static const int& Count(GoalConditionType condition, const std::string& target = {})
    {
        const auto goal = std::make_shared<Goals::Goal>();
        goal->GoalData = std::make_shared<GameData::GoalData>();
        goal->GoalData->ConditionType = condition;
        goal->GoalData->ConditionTarget = target;
        goal->GoalValue = 100;
        GoalsManager::Instance().GoalsData.ActiveGoals.push_back(goal);
        return goal->CurrentValue;
    }
};

TEST_F(HeroProgress, EvolvingTakesTheLevelAndTheTrophies)
{
    const auto& ranked = Record<Events::HeroRankedUp>();
    const auto ada = Recruit("ada", 19);
    Ledger().SetCurrency(CurrencyType::Trophies, 249);
    EXPECT_FALSE(ada->TryRankUp());
    EXPECT_FALSE(Heroes().AreUpgradesAvailable());

    Ledger().SetCurrency(CurrencyType::Trophies, 1000);
    EXPECT_TRUE(Heroes().AreUpgradesAvailable());
    EXPECT_TRUE(ada->TryRankUp());
    EXPECT_FALSE(ada->TryRankUp());
    EXPECT_EQ(Ledger().GetCurrency(CurrencyType::Trophies), 750);
    EXPECT_EQ(ranked.size(), 1u);
    EXPECT_EQ(Local->Events.Find("hero_rank_increased").at(0).Write(),
              R"({"hero_name":"ada","hero_level":19,"hero_rank":2,"missions_finished":0})");

    ada->SetLevel(29);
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
    EXPECT_EQ(maxed, 0);
    Recruit("ada")->LevelUp();
    Recruit("bo")->LevelUp();
    Gain("bun")->CompleteUpgrading();
    EXPECT_EQ((std::vector{owned, levels, levelsOfBo, maxed, upgraded}), (std::vector{2, 3, 1, 1, 1}));
}

TEST_F(HeroProgress, EquippingCountsForGoals)
{
    const int& equipped = Count(GoalConditionType::ItemEquip);
    const int& fullyEquipped = Count(GoalConditionType::HeroFullyEquipped);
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
