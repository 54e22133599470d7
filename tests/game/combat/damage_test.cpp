// The sums of a hit, worked out by hand from the rules of damage, statuses and perks.
#include "fight_fixture.h"

#include "foundation/bus.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/localization/localization_manager.h"
#include "game/events/combat_events.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

namespace Qel::Combat::Testing {
namespace {

// Each move differs from "strike" in one trait, so a case can pin its result on that trait.
// "double" has two components, of which just the second ignores half the armour.
constexpr std::string_view Moves = R"({
    "strike": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "pierce": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Modifiers": "IgnoreArmour", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "graze": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "IgnoreArmour": {"Value": 0.5}, "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "sure": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Modifiers": "AlwaysCrit", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "through": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Modifiers": "Unblockable, Undodgeable", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "double": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1},
        {"Type": "Damage", "Target": "Target", "IgnoreArmour": {"Value": 0.5}, "Value": {"Value": 0.5}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}
})";

// The defaults describe a plain strike without armour, chances, statuses or perks, so a case names
// only what it changes. The order of the members matters: designated initializers must follow it.
struct DamageCase {
    std::string Name;
    std::string Move = "strike";
    int Armour = 0;
    // This and the two chances below are shares, and the cases use just 0 and 1, so that no result
    // depends on luck.
    float CritChance = 0;
    float BlockChance = 0;
    float DodgeChance = 0;
    // A status or perk left empty means none.
    std::string TargetStatus;
    std::string AttackerStatus;
    std::string TargetPerk;
    std::string AttackerPerk;
    float Dealt = 0;
};

class DamageTest : public FightTest, public testing::WithParamInterface<DamageCase> {};

// The attacker deals 100 a point of move value; armour is in points; MinDamageDealtAfterArmour is 0.1.
const DamageCase DamageCases[] = {
    {.Name = "Plain", .Dealt = 100},
    {.Name = "ArmourTakesItsPoints", .Armour = 30, .Dealt = 70},
    {.Name = "ArmourLeavesATenth", .Armour = 95, .Dealt = 10},
    {.Name = "IgnoredArmour", .Move = "pierce", .Armour = 30, .Dealt = 100},
    {.Name = "HalfTheArmourIgnored", .Move = "graze", .Armour = 30, .Dealt = 85},
    {.Name = "AlwaysCritical", .Move = "sure", .Dealt = 200},
    {.Name = "CriticalByChance", .CritChance = 1, .Dealt = 200},
    {.Name = "BlockedHalf", .BlockChance = 1, .Dealt = 50},
    {.Name = "Unblockable", .Move = "through", .BlockChance = 1, .Dealt = 100},
    {.Name = "AStunnedTargetCannotBlock", .BlockChance = 1, .TargetStatus = "stun", .Dealt = 100},
    {.Name = "Dodged", .DodgeChance = 1, .Dealt = 0},
    {.Name = "AStunnedTargetCannotDodge", .DodgeChance = 1, .TargetStatus = "stun", .Dealt = 100},
    {.Name = "Undodgeable", .Move = "through", .DodgeChance = 1, .Dealt = 100},
    {.Name = "ShieldAddsHalfTheArmour", .Armour = 40, .TargetStatus = "shield", .Dealt = 40},
    {.Name = "VulnerabilityTakesHalf", .Armour = 40, .TargetStatus = "vulnerability", .Dealt = 80},
    {.Name = "WeaknessTakesAQuarter", .AttackerStatus = "weakness", .Dealt = 75},
    {.Name = "BloodlustAddsHalf", .AttackerStatus = "bloodlust", .Dealt = 150},
    {.Name = "TwoComponentsShareOneArmourShare", .Move = "double", .Armour = 40, .Dealt = 130},
    {.Name = "TheTargetSidesReduction", .TargetPerk = "guard", .Dealt = 80},
    // The side's critical perk counts in the damage as in the camera's preview of it.
    {.Name = "TheAttackerSidesCriticalChance", .AttackerPerk = "sharp", .Dealt = 200},
};

// Armour is changed first and then taken off the damage. A shield makes 40 armour 60, so 100 - 60
// = 40 are dealt; vulnerability makes it 20, so 80 are dealt. At 95 armour just 5 would be left,
// and the minimum of a tenth lifts that to 10. The double move deals 100 + 50 and meets the armour
// once, at half of 40, which gives 150 - 20 = 130.
TEST_P(DamageTest, DealsWhatTheRulesSay)
{
    const DamageCase& hit = GetParam();
    Abilities(Moves);
    // Both perks are defined for every case, but they act only where a fighter carries one.
    // "guard" takes a fifth off, 100 to 80, and "sharp" makes the critical hit certain, 100 to
    // 200.
    Perks(
        R"({"guard": {"Components": [{"Type": "DamageReduction", "Value": 0.2, "Chance": 1, "ApplyToTeam": true, "TargetHealthBellow": 1}]},
            "sharp": {"Components": [{"Type": "Critical", "Value": 1, "Chance": 1, "TargetHealthBellow": 1}]}})");
    const auto attacker = MakeFighter("attacker");
    // The move under test takes the basic slot, which is the one used below.
    attacker->Basic = hit.Move;
    attacker->CritChance = hit.CritChance;
    attacker->Perk = hit.AttackerPerk;
    const auto defender = MakeFighter("defender");
    defender->Armour = hit.Armour;
    defender->BlockChance = hit.BlockChance;
    defender->DodgeChance = hit.DodgeChance;
    defender->Perk = hit.TargetPerk;
    CombatCharacter& hero = Place(attacker, true, 0);
    CombatCharacter& enemy = Place(defender, false, 0);
    // Statuses belong to the placed character and not to the fighter's data, so they come after
    // Place.
    if (!hit.TargetStatus.empty()) {
        enemy.AddStatus(hit.TargetStatus, false, 1, "test");
    }
    if (!hit.AttackerStatus.empty()) {
        hero.AddStatus(hit.AttackerStatus, false, 1, "test");
    }
    // A move asked for directly is still carried out with this set, as the assertion on UseMove
    // shows.
    Manager->isCombatStopped = true;

    // Asserted because a refused move would also leave the health untouched, and the case that
    // expects 0 from a dodge would pass for the wrong reason.
    ASSERT_TRUE(hero.UseMove(MoveSlot::Basic, &enemy));
    // The hit lands while the fight runs and not within UseMove, so health is read after this.
    Run(1);
    // The defender starts at 1000. The comparison allows for rounding, since shares such as 0.2
    // have no exact binary form.
    EXPECT_FLOAT_EQ(1000 - defender->Health, hit.Dealt);
}

// GoogleTest finds this through the namespace of the type, so the two must stay together. Without
// it, a failure would print the bytes of the case.
void PrintTo(const DamageCase& hit, std::ostream* out)
{
    *out << hit.Name;
}

// The case names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Hits, DamageTest, testing::ValuesIn(DamageCases),
                         [](const auto& info) { return info.param.Name; });

// The defender dodges with certainty, so the first two attacks miss and its health stays at 1000.
// The third lands for 100 in spite of both the dodge chance and the evade status. The fourth
// misses again, as the run of misses was broken.
TEST_F(FightTest, TwoMissesInARowMakeTheNextHitLandEvenAgainstEvade)
{
    const auto attacker = MakeFighter("attacker");
    const auto defender = MakeFighter("defender");
    defender->DodgeChance = 1;
    CombatCharacter& hero = Place(attacker, true, 0);
    CombatCharacter& enemy = Place(defender, false, 0);
    Manager->isCombatStopped = true;
    // Two is the number of misses in a row that makes the next hit certain.
    for (int attack = 0; attack < 2; ++attack) {
        hero.UseMove(MoveSlot::Basic, &enemy);
        Run(1);
    }
    EXPECT_EQ(defender->Health, 1000);
    enemy.AddStatus("evade", false, 1, "test");
    hero.UseMove(MoveSlot::Basic, &enemy);
    Run(1);
    EXPECT_EQ(defender->Health, 900);
    // True although this attack is dodged: the result says that the move was made, not that it
    // hit.
    EXPECT_EQ(hero.UseMove(MoveSlot::Basic, &enemy), true);
    Run(1);
    EXPECT_EQ(defender->Health, 900) << "the miss count starts again after a hit";
}

// The parameter is true when the hero is the one who dodges.
class DodgeTextTest : public FightTest, public testing::WithParamInterface<bool> {};

// A dodge is told over the fighter who dodged: "Dodged" over a hero, "Missed" over an enemy.
TEST_P(DodgeTextTest, IsToldOverTheFighterWhoDodged)
{
    const bool heroDodges = GetParam();
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    const auto heroFighter = MakeFighter("hero");
    const auto enemyFighter = MakeFighter("enemy");
    (heroDodges ? heroFighter : enemyFighter)->DodgeChance = 1;
    CombatCharacter& hero = Place(heroFighter, true, 0);
    CombatCharacter& enemy = Place(enemyFighter, false, 0);
    // The two stand 8 apart, so the position of the text tells clearly over whom it appeared.
    hero.GetObject().SetPosition({-4, 0, 0});
    enemy.GetObject().SetPosition({4, 0, 0});
    // The roles follow from who dodges, so one body serves both directions.
    CombatCharacter& attacker = heroDodges ? enemy : hero;
    CombatCharacter& dodger = heroDodges ? hero : enemy;
    Manager->isCombatStopped = true;
    Owner listener;
    std::vector<Events::ShowFloatingCombatText> texts;
    Bus::Subscribe<Events::ShowFloatingCombatText>(
        listener, [&texts](const Events::ShowFloatingCombatText& text) { texts.push_back(text); });

    ASSERT_TRUE(attacker.UseMove(MoveSlot::Basic, &dodger));
    Run(1);
    // Stops the test before the first text is read if there is none, and also rules out a second
    // text for the same dodge.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, LocalizationManager::Instance().GetText(heroDodges ? keys.DodgedFloatingTextKey
                                                                                : keys.MissedFloatingTextKey));
    EXPECT_EQ(texts[0].Position, dodger.GetStatusSpawnPosition());
    // The text must belong to a real dodge, with no health lost.
    EXPECT_EQ((heroDodges ? heroFighter : enemyFighter)->Health, 1000);
}

INSTANTIATE_TEST_SUITE_P(Sides, DodgeTextTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "TheHeroDodges" : "TheEnemyDodges"; });

// An attack of 5000 against 1000 health would kill many times over. The status leaves 1 health
// instead, uses up its single charge, and the enemy still counts among the living.
TEST_F(FightTest, DeathproofLeavesOneHealthAndSpendsACharge)
{
    const auto attacker = MakeFighter("attacker");
    attacker->Attack = 5000;
    const auto defender = MakeFighter("defender");
    CombatCharacter& hero = Place(attacker, true, 0);
    CombatCharacter& enemy = Place(defender, false, 0);
    // One charge, so that the single hit must leave none.
    enemy.AddStatus("deathproof", false, 1, "test");
    Manager->isCombatStopped = true;
    hero.UseMove(MoveSlot::Basic, &enemy);
    Run(1);
    EXPECT_EQ(defender->Health, 1);
    EXPECT_FALSE(enemy.HasDeathproof());
    EXPECT_EQ(Manager->AliveEnemyCharacters, 1);
}

} // namespace
} // namespace Qel::Combat::Testing
