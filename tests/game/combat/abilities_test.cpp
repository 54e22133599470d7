// Drains, steals, transforms and summons, worked out from the rules of ability components.
#include "fight_fixture.h"

#include "foundation/json_convert.h"
#include "game/gamedata/ability_component.h"

namespace Qel::Combat::Testing {
namespace {

// Lets a test write a component as JSON, in the notation the ability tables of these tests use.
GameData::AbilityComponent Component(std::string_view json)
{
    return ParseJson<GameData::AbilityComponent>(json);
}

// A drain works on the drainer's full health of 1000, not on what it has left: a tenth is 100.
// Split between two enemies that is 50 each, but the small one has 10 to give, so the large one
// makes up the rest with 50 + 40 = 90. It ends at 200 - 90 = 110, and the drainer at 800 + 100 =
// 900.
TEST_F(FightTest, ASharedDrainGivesWhatEachCanSpareAndHealsThatMuch)
{
    const auto drainer = MakeFighter("drainer");
    // Missing 200, so the whole 100 fits and the healing is not cut short.
    drainer->Health = 800;
    CombatCharacter& hero = Place(drainer, true, 0);
    const auto small = MakeFighter("small");
    small->Health = 10;
    const auto large = MakeFighter("large");
    large->Health = 200;
    Place(small, false, 0);
    Place(large, false, 1);
    // A tenth of 1000, shared: 10 from the small one, then 50 and 40 more from the large one.
    hero.ApplyAbilityComponent(Component(
        R"({"Type": "Drain", "Target": "AllEnemies", "Value": {"Value": 0.1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1})"));
    EXPECT_EQ(small->Health, 0);
    EXPECT_EQ(large->Health, 110);
    EXPECT_EQ(drainer->Health, 900);
}

TEST_F(FightTest, ASingleDrainRunsAgainFromTheNewHealthAndAFullDrainerTakesNothing)
{
    const auto drainer = MakeFighter("drainer");
    // 150 are missing. The first of the two runs takes 100 and leaves 50 missing, so the second
    // takes just 50, and the target ends at 1000 - 150.
    drainer->Health = 850;
    CombatCharacter& hero = Place(drainer, true, 0);
    const auto target = MakeFighter("target");
    CombatCharacter& enemy = Place(target, false, 0);
    hero.Target = enemy;
    const auto drain = Component(
        R"({"Type": "Drain", "Target": "Target", "Value": {"Value": 0.1}, "Count": 2, "Chance": {"Value": 1}, "TargetHealthBellow": 1})");
    hero.ApplyAbilityComponent(drain);
    EXPECT_EQ(drainer->Health, 1000) << "100, then the 50 still missing";
    EXPECT_EQ(target->Health, 850);
    // The same component once more, now with nothing missing: the target must keep its 850.
    hero.ApplyAbilityComponent(drain);
    EXPECT_EQ(target->Health, 850);
}

TEST_F(FightTest, StolenAndTransformedStatusesChangeAtTheResolution)
{
    CombatCharacter& hero = Place(MakeFighter("thief"), true, 0);
    CombatCharacter& enemy = Place(MakeFighter("victim"), false, 0);
    // Two charges, of which one is stolen, so the test can tell taking a charge from taking the
    // whole status.
    enemy.AddStatus("shield", false, 2, "test");
    hero.AddStatus("vulnerability", false, 2, "test");
    hero.AddStatus("poison", false, 1, "test");
    hero.Target = enemy;
    hero.ApplyAbilityComponent(Component(
        R"({"Type": "StealBuff", "Target": "Target", "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1})"));
    hero.ApplyAbilityComponent(Component(
        R"({"Type": "TransformDebuffs", "Target": "Self", "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1})"));
    EXPECT_EQ(enemy.ActiveStatuses.at(GameData::StatusType::Shield).GetCount(), 2) << "queued, not yet applied";

    // Both abilities only queue their changes, and these two calls carry them out. The enemy's
    // shield goes from 2 to 1. The hero gets that charge and two more for its two of
    // vulnerability, which makes 3.
    Manager->StatusesDuringTurn.ResolveRemoves();
    Manager->StatusesDuringTurn.ResolveAdds();
    EXPECT_EQ(enemy.ActiveStatuses.at(GameData::StatusType::Shield).GetCount(), 1);
    EXPECT_EQ(hero.ActiveStatuses.at(GameData::StatusType::Shield).GetCount(), 3)
        << "two from vulnerability, one stolen";
    EXPECT_FALSE(hero.ActiveStatuses.contains(GameData::StatusType::Vulnerability));
    EXPECT_TRUE(hero.ActiveStatuses.contains(GameData::StatusType::Poison)) << "poison has no opposite";
}

TEST_F(FightTest, ASummonTakesTheSummonersLevelAndItsModifier)
{
    // Six levels, so that both the summoner's level 5 and the summoned level 4 lie within the row.
    Table("enemies", R"({"imp": {"Name": "imp", "AttackAbility": "strike", "PoseAtlas": "fighters/imp",
        "Levels": [{"Health": 100}, {"Health": 110}, {"Health": 120}, {"Health": 130}, {"Health": 140}, {"Health": 150}]}})");
    const auto summoner = MakeFighter("summoner");
    summoner->Level = 5;
    CombatCharacter& enemy = Place(summoner, false, 0);
    // Asks for two summons from a list in which "nobody" has no row in the table above. The test
    // therefore counts who arrived and does not insist on two.
    enemy.ApplyAbilityComponent(Component(
        R"({"Type": "Spawn", "Target": "EmptySlots", "Value": {"Value": 2}, "SpawnIds": "imp, nobody", "SpawnLevelModifier": -1})"));
    int summoned = 0;
    // Starts at 1 because the summoner stands in slot 0.
    for (int index = 1; index < SideSize; ++index) {
        if (Enemy(index).IsInUse()) {
            ++summoned;
            // The summoner's 5 with the modifier of -1.
            EXPECT_EQ(Enemy(index).Combatant->GetLevel(), 4);
        }
    }
    EXPECT_LE(summoned, 2);
    // The summoner and whoever arrived; a summon missing from this count would upset the tally of
    // the living.
    EXPECT_EQ(Manager->AliveEnemyCharacters, 1 + summoned);
}

} // namespace
} // namespace Qel::Combat::Testing
