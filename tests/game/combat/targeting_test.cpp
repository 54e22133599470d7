// Whom each kind of component target reaches, and how often, worked out from the rules of target selection.
#include "fight_fixture.h"

#include "foundation/json.h"
#include "foundation/json_convert.h"
#include "game/gamedata/ability_component.h"

namespace Qel::Combat::Testing {
namespace {

// Runs one ability component at a time from an attacker on a fixed field and records the fighters
// that the component's callback receives. Each case gives only the members that differ from a
// plain healing component; they are laid over it, parsed into game data and applied. Order and
// repeats are part of the expected answer, so the lists are compared whole. A separate test
// applies adjacent components several times within one turn, to see which picks are kept.
struct TargetCase {
    std::string Name;
    /// Members of the component besides a Heal of nothing.
    std::string Component;
    /// The fighters reached, in order, by name.
    std::vector<std::string> Reached;
};

class TargetingTest : public FightTest, public testing::WithParamInterface<TargetCase> {};

// Heroes: ann (attacker, 400 health of 1000), bo (slot 1, 150 of 200), cy (slot 3, 300 of 1000).
// Enemies: foe (slot 0, a Raider), gob (slot 2), hex (slot 3); the attacker's main target is gob.
const TargetCase TargetCases[] = {
    {"TheMainTarget", R"({"Target": "Target"})", {"gob"}},
    {"SelfThreeTimes", R"({"Target": "Self", "Count": 3})", {"ann", "ann", "ann"}},
    {"NoTimesAtAll", R"({"Target": "Target", "Count": 0})", {}},
    {"AllEnemiesInSlotOrder", R"({"Target": "AllEnemies"})", {"foe", "gob", "hex"}},
    {"AllAlliesWithTheAttacker", R"({"Target": "AllAllies"})", {"ann", "bo", "cy"}},
    {"OtherAlliesWithout", R"({"Target": "OtherAllies"})", {"bo", "cy"}},
    {"TheOthersOfTheTargetsSide", R"({"Target": "Other"})", {"foe", "hex"}},
    {"TheLowestInPoints", R"({"Target": "LowestAlly"})", {"bo"}},
    {"AdjacentFillsItsGapsInSlotOrder", R"({"Target": "Adjacent", "SelectedAdjacentTargets": 2})", {"hex", "foe"}},
    {"TwoRandomAlliesOfTwoTakeBoth", R"({"Target": "TwoRandomAllies", "TargetHealthBellow": 0.5})", {"ann", "cy"}},
    {"OnlyTheFaction", R"({"Target": "AllEnemies", "FactionCondition": "Raider"})", {"foe"}},
    {"OnlyTheWounded", R"({"Target": "AllAllies", "TargetHealthBellow": 0.5})", {"ann", "cy"}},
    {"OnlyThoseWithMoreHealth", R"({"Target": "AllAllies", "SelfHealthCondition": "LowerThanTarget"})", {}},
    {"NeverByChance", R"({"Target": "AllEnemies", "Chance": {"Value": -1}})", {}},
};

void PrintTo(const TargetCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

TEST_P(TargetingTest, ReachesWhomTheRulesSay)
{
    const TargetCase& entry = GetParam();
    // Health and maximum are set apart so that points and shares disagree: bo has the fewest
    // points, 150, but the largest share of the three heroes, 0.75.
    const auto make = [this](const char* id, float health, int maximum) {
        auto fighter = MakeFighter(id);
        fighter->Health = health;
        fighter->MaxHealth = maximum;
        return fighter;
    };
    CombatCharacter& attacker = Place(make("ann", 400, 1000), true, 0);
    Place(make("bo", 150, 200), true, 1);
    // At a limit of 0.5, ann with 0.4 and cy with 0.3 pass while bo does not. Nobody on this side
    // has more points than ann's 400, so a condition asking for more health finds no one.
    Place(make("cy", 300, 1000), true, 3);
    auto raider = make("foe", 1000, 1000);
    raider->FighterFaction = Faction::Raider;
    Place(raider, false, 0);
    // Slot 1 beside the target stays empty. With two adjacent picks the neighbour hex in slot 3
    // comes first, and the gap is then filled from slot 0 by foe.
    CombatCharacter& target = Place(make("gob", 1000, 1000), false, 2);
    Place(make("hex", 1000, 1000), false, 3);
    // The target must be set before the component is applied, since several kinds of target are
    // worked out from it.
    attacker.Target = target;

    Json component = Json::Parse(R"({"Type": "Heal", "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1})");
    const Json members = Json::Parse(entry.Component);
    for (const auto& [name, value] : members.Members()) {
        // A member of the case replaces the default of the same name: a Count of 3 takes the place
        // of 1, and a chance of -1 that of 1.
        component.Set(name, value);
    }
    std::vector<std::string> reached;
    // The callback runs once for each time a fighter is reached, so a count of 3 on the attacker
    // itself records its name three times.
    attacker.ApplyAbilityComponent(ParseJson<GameData::AbilityComponent>(component.Write()),
                                   [&](CombatCharacter& fighter) { reached.push_back(fighter.Combatant->GetId()); });
    EXPECT_EQ(reached, entry.Reached);
}

INSTANTIATE_TEST_SUITE_P(Components, TargetingTest, testing::ValuesIn(TargetCases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(FightTest, AMovesAdjacentPicksHoldForTheTurn)
{
    CombatCharacter& attacker = Place(MakeFighter("attacker"), true, 0);
    // With the whole side standing, the target in slot 2 has two neighbours, so a single pick is a
    // real choice.
    for (int index = 0; index < SideSize; ++index) {
        Place(MakeFighter(fmt::format("enemy{}", index)), false, index);
    }
    attacker.Target = Enemy(2);
    const auto adjacent = [&](int count) {
        Json component = Json::Parse(R"({"Type": "Heal", "Target": "Adjacent", "Count": 1, "Chance": {"Value": 1},
                                          "TargetHealthBellow": 1})");
        component.Set("SelectedAdjacentTargets", count);
        // Slots are recorded by address, so equal lists mean the very same slots in the same
        // order.
        std::vector<CombatCharacter*> reached;
        attacker.ApplyAbilityComponent(ParseJson<GameData::AbilityComponent>(component.Write()),
                                       [&](CombatCharacter& fighter) { reached.push_back(&fighter); });
        return reached;
    };
    const auto first = adjacent(1);
    // The check is fatal because the next line reads the first element.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0] == &Enemy(1) || first[0] == &Enemy(3)) << "a neighbour of the target";
    // If each call drew between the two neighbours evenly, five matches in a row would come up
    // once in 32 runs.
    for (int again = 0; again < 5; ++again) {
        EXPECT_EQ(adjacent(1), first);
    }
    EXPECT_EQ(adjacent(2).size(), 2u) << "another count draws anew";
}

} // namespace
} // namespace Qel::Combat::Testing
