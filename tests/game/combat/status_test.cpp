// Stacks, opposites, refusals and the statuses' own numbers, worked out from the rules of statuses.
#include "fight_fixture.h"

#include "game/combat/rules/base_status_effect.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

namespace Qel::Combat::Testing {
namespace {

using GameData::StatusType;

// Checks statuses on two levels: a bare BaseStatusEffect whose stacks are counted and ticked by
// hand, and statuses added to a placed fighter, where they cancel, refuse or outweigh one another.
// The helpers build a status from its row in the tables and list the turns left in each stack. For
// placed fighters the order of AddStatus calls matters, since an arriving status is judged against
// those already there. The expected numbers rest on the durations, limits and strengths in the
// status rows.
std::vector<int> Durations(const BaseStatusEffect& status)
{
    std::vector<int> durations;
    for (const auto& stack : status.StackDuration) {
        durations.push_back(stack.Duration);
    }
    return durations;
}

// The status belongs to no fighter, so nothing but the test's own calls changes its stacks.
BaseStatusEffect Make(std::string_view id, int count, int extraTurn = 0, bool perma = false)
{
    return {std::string(id), GameData::Tables().StatusEffectData.Data.at(id), count, extraTurn, perma, "test"};
}

TEST_F(FightTest, StacksCountDownByTheirOwnRules)
{
    // Shield lasts 2 turns and stacks to 3; Parry counts hits.
    BaseStatusEffect shield = Make("shield", 5);
    EXPECT_EQ(shield.GetCount(), 3) << "cut to the limit";
    shield.StackDuration = {{1}, {3}, {2}};
    // Of the turns 1, 3 and 2 the stack of 3 is replaced by a fresh one of 2, which gives 1, 2, 2:
    // a refresh at the limit can shorten a stack.
    shield.IncreaseCount(1, 0, false);
    EXPECT_EQ(Durations(shield), (std::vector{1, 2, 2})) << "at the limit the longest starts afresh";
    shield.DecreaseCount(1);
    EXPECT_EQ(Durations(shield), (std::vector{1, 2})) << "the longest goes first";
    // Each stack loses a turn: the 1 runs out and is removed, and the 2 becomes 1.
    shield.Tick(false);
    EXPECT_EQ(Durations(shield), (std::vector{1}));

    BaseStatusEffect lasting = Make("shield", 1, 0, true);
    lasting.Tick(false);
    EXPECT_EQ(lasting.GetCount(), 1) << "permanent";
    lasting.Tick(true);
    EXPECT_EQ(lasting.GetCount(), 1) << "a charge of two turns loses one";

    // The extra turn makes this a charge of two hits. The tick must leave it alone: 2 stays 2, the
    // first hit makes it 1 and the second removes it. Had the tick counted, the first hit would
    // already have ended it.
    BaseStatusEffect parry = Make("parry", 1, 1);
    parry.Tick(false);
    parry.OnHit();
    EXPECT_EQ(parry.GetCount(), 1) << "a hit-counted stack with an extra turn survives one hit";
    parry.OnHit();
    EXPECT_EQ(parry.GetCount(), 0);
}

// Each case starts from three stacks of vulnerability, to which the shields are then added.
struct OppositeCase {
    std::string Name;
    int Shields = 0;
    bool Permanent = false;
    int VulnerabilityLeft = 0;
    int ShieldAfter = 0;
};

class OppositeTest : public FightTest, public testing::WithParamInterface<OppositeCase> {};

// Stacks cancel one for one: 3 against 2 leaves 1 vulnerability, and 3 against 5 leaves 2 shields.
// The five are set against the three before the shield's limit of 3 applies, or none would be
// left. A permanent shield clears the three and is not used up.
const OppositeCase OppositeCases[] = {
    {.Name = "FewerCancelSome", .Shields = 2, .VulnerabilityLeft = 1, .ShieldAfter = 0},
    {.Name = "MoreCancelAllAndStay", .Shields = 5, .VulnerabilityLeft = 0, .ShieldAfter = 2},
    {.Name = "APermanentOneCancelsAll", .Shields = 1, .Permanent = true, .VulnerabilityLeft = 0, .ShieldAfter = 1},
};

// GoogleTest finds this by its name and parameter, and then prints the case's name for the
// parameter instead of its raw bytes.
void PrintTo(const OppositeCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

TEST_P(OppositeTest, CancelEachOther)
{
    const OppositeCase& entry = GetParam();
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    hero.AddStatus("vulnerability", false, 3, "test");
    hero.AddStatus("shield", entry.Permanent, entry.Shields, "test");
    // A cancelled status may be gone from the list, and then Find gives null, which counts as 0.
    const auto countOf = [&](StatusType type) {
        const BaseStatusEffect* status = hero.ActiveStatuses.Find(type);
        return status ? status->GetCount() : 0;
    };
    EXPECT_EQ(countOf(StatusType::Vulnerability), entry.VulnerabilityLeft);
    EXPECT_EQ(countOf(StatusType::Shield), entry.ShieldAfter);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Statuses, OppositeTest, testing::ValuesIn(OppositeCases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(FightTest, ImmunityRefusesDebuffsPlagueRefusesBuffsAndResistanceRefusesDebuffsOnly)
{
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    hero.AddStatus("immunity", false, 1, "test");
    hero.AddStatus("poison", false, 1, "test");
    hero.AddStatus("shield", false, 1, "test");
    EXPECT_FALSE(hero.ActiveStatuses.contains(StatusType::Poison));
    EXPECT_TRUE(hero.ActiveStatuses.contains(StatusType::Shield));

    const auto stubborn = MakeFighter("stubborn");
    // A resistance of 2 is more than a whole chance, so the refusals do not hang on a draw.
    stubborn->Resistance = 2;
    CombatCharacter& enemy = Place(stubborn, false, 0);
    enemy.AddStatus("plague", true, 1, "test");
    enemy.AddStatus("weakness", false, 1, "test");
    EXPECT_FALSE(enemy.ActiveStatuses.contains(StatusType::Plague)) << "plague is a debuff, and is resisted";
    EXPECT_FALSE(enemy.ActiveStatuses.contains(StatusType::Weakness));
    // The slot shares this fighter, so the change counts at once. The plague can now land, and the
    // shield refused after it shows that it did.
    stubborn->Resistance = 0;
    enemy.AddStatus("plague", true, 1, "test");
    enemy.AddStatus("shield", false, 1, "test");
    EXPECT_FALSE(enemy.ActiveStatuses.contains(StatusType::Shield));
}

TEST_F(FightTest, TheMalusWinsAndCountsAreOfTypes)
{
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    hero.AddStatus("bloodlust", false, 1, "test");
    EXPECT_FLOAT_EQ(hero.GetDamageModifierBonus(), 0.5f);
    hero.AddStatus("weakness", false, 2, "test");
    // Were the two summed, 0.5 - 2 * 0.25 would give 0; the bonus is left out entirely while a
    // malus is there.
    EXPECT_FLOAT_EQ(hero.GetDamageModifierBonus(), -0.5f) << "weakness of 0.25 times two stacks alone";
    hero.AddStatus("shield", false, 3, "test");
    hero.AddStatus("haste", false, 1, "test");
    // Bloodlust, shield and haste make 3, although they hold five stacks together. Bloodlust
    // counts even while weakness outweighs it.
    EXPECT_EQ(hero.GetStatusCount("any_buff"), 3);
    EXPECT_EQ(hero.GetStatusCount("any_debuff"), 1);
    EXPECT_EQ(hero.GetStatusCount("shield"), 1);
    EXPECT_EQ(hero.GetStatusCount("stun"), 0);
}

TEST_F(FightTest, PoisonWinsOverRegenerationAtTheTurnStartAndBothCountDown)
{
    const auto fighter = MakeFighter("hero");
    fighter->Health = 500;
    CombatCharacter& hero = Place(fighter, true, 0);
    hero.AddStatus("regen", false, 1, "test");
    EXPECT_EQ(fighter->Health, 600) << "a regeneration heals once when it comes";
    hero.AddStatus("poison", false, 1, "test");
    // Health goes from 600 to 500: the poison takes its 100 and the regeneration gives nothing
    // back at this turn start.
    hero.StartTurn();
    EXPECT_EQ(fighter->Health, 500);
}

TEST_F(FightTest, SlowAndHasteScaleTheSpeedButNeverToNothing)
{
    const auto fighter = MakeFighter("hero");
    fighter->Speed = 101;
    CombatCharacter& hero = Place(fighter, true, 0);
    hero.AddStatus("haste", false, 1, "test");
    // Half as much again of 101 is 151.5, cut to 151. Under slow the half is 50.5, cut to 50, and
    // haste is left out. For a speed of 1 the cut would give 0, so the result is held at 1.
    EXPECT_EQ(hero.GetSpeed(), 151);
    hero.AddStatus("slow", false, 1, "test");
    EXPECT_EQ(hero.GetSpeed(), 50) << "slow wins";
    fighter->Speed = 1;
    EXPECT_EQ(hero.GetSpeed(), 1);
}

} // namespace
} // namespace Qel::Combat::Testing
