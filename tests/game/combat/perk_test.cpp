// What the perks of a side add up to for one of its fighters, from the rules of passives and team queries.
#include "fight_fixture.h"

#include "game/combat/rules/combat_helpers.h"

namespace Qel::Combat::Testing {
namespace {

// Loads a small table of perks, gives one perk to each placed fighter and reads back what the
// perks add up to. The table goes in while the test is being built, because a change of perks
// reaches only fighters placed later. The answers depend on who is alive and which statuses are on
// the field at the moment of asking, so the tests alter the field between two questions and
// compare the sums.
constexpr std::string_view PerkTable = R"({
    "wall": {"Components": [{"Type": "DamageReduction", "Value": 0.6, "Chance": 1, "ApplyToTeam": true, "TargetHealthBellow": 1}]},
    "keen": {"Components": [{"Type": "Critical", "Value": 0.1, "Chance": 1, "TargetHealthBellow": 1}]},
    "drill": {"Components": [{"Type": "Critical", "Value": 0.2, "Chance": 1, "ApplyToClass": true, "ClassType": "Offence", "TargetHealthBellow": 1}]},
    "linger": {"Components": [{"Type": "StatusExtraTurn", "Status": "poison", "Chance": 1, "ApplyToTeam": true, "TargetHealthBellow": 1}]},
    "pack": {"Components": [{"Type": "Damage", "Value": 0.1, "Chance": 1, "ApplyToTeam": true, "TargetHealthBellow": 1, "ForEachAllyWithStatus": "any_buff"}]},
    "last": {"Components": [{"Type": "Dodge", "Value": 0.5, "Chance": 1, "TargetHealthBellow": 1, "AloneCondition": true}]},
    "hearty": {"Components": [{"Type": "Health", "Value": 0.25, "Chance": 1, "ApplyToTeam": true, "TargetHealthBellow": 1}]},
    "never": {"Components": [{"Type": "Block", "Value": 0.5, "Chance": 0, "ApplyToTeam": true, "TargetHealthBellow": 1}]},
    "once": {"Components": [{"Type": "ApplyStatus", "Trigger": "OnHit", "Status": "bloodlust", "OneTimeUse": true, "Chance": 1, "TargetHealthBellow": 1},
                            {"Type": "ApplyStatus", "Trigger": "OnHit", "Status": "bloodlust", "OneTimeUse": true, "Chance": 1, "TargetHealthBellow": 1}]}
})";

class PerkTest : public FightTest {
protected:
    PerkTest() { Perks(PerkTable); }

    // The perk's name doubles as the fighter's id, so two holders of one perk share an id. Perk
    // and class are set before Place, because the slot settles there. The result is the slot, and
    // a test reaches the fighter through its Combatant.
    CombatCharacter& WithPerk(const char* perk, bool player, int index,
                              GameData::ClassType type = GameData::ClassType::Support)
    {
        auto fighter = MakeFighter(perk);
        fighter->Perk = perk;
        fighter->Class = type;
        return Place(fighter, player, index);
    }
};

TEST_F(PerkTest, SumsCountTheLivingOfOneSideAndTheirScope)
{
    CombatCharacter& owner = WithPerk("keen", true, 0, GameData::ClassType::Offence);
    // The drill serves the class Offence while its holder keeps the default Support. The owner
    // therefore gets 0.1 + 0.2 = 0.3, and the holder gets nothing from its own perk.
    CombatCharacter& mate = WithPerk("drill", true, 1);
    CombatCharacter& enemy = WithPerk("wall", false, 0);
    EXPECT_FLOAT_EQ(CombatHelpers::GetCriticalBonus(*Manager, owner), 0.3f) << "its own and the class bonus";
    EXPECT_FLOAT_EQ(CombatHelpers::GetCriticalBonus(*Manager, mate), 0) << "not of the class, and not its own";
    EXPECT_FLOAT_EQ(CombatHelpers::GetDamageReduction(*Manager, owner, enemy), 1) << "enemy perks help no hero";
    WithPerk("wall", false, 1);
    EXPECT_FLOAT_EQ(CombatHelpers::GetDamageReduction(*Manager, enemy, owner), -0.2f) << "1 - 0.6 - 0.6, unclamped";
    WithPerk("hearty", true, 2);
    EXPECT_FLOAT_EQ(owner.GetHealthBonusFromPassive(), 0.25f) << "a team perk counts for each of the side";
    EXPECT_FLOAT_EQ(enemy.GetHealthBonusFromPassive(), 0);
    // Health is set on the fighter itself, with no blow or death played, and the sum still falls
    // from 0.3 to 0.1: the living are looked up at each call.
    mate.Combatant->SetHealth(0);
    EXPECT_FLOAT_EQ(CombatHelpers::GetCriticalBonus(*Manager, owner), 0.1f) << "the fallen add nothing";
}

TEST_F(PerkTest, CountsMultipliersConditionsAndChances)
{
    CombatCharacter& first = WithPerk("linger", true, 0);
    CombatCharacter& second = WithPerk("linger", true, 1);
    // The perk's row has no Value: each of the two holders adds one turn, and only to the status
    // it names.
    EXPECT_EQ(CombatHelpers::GetStatusExtraTurn("poison", *Manager, first), 2);
    EXPECT_EQ(CombatHelpers::GetStatusExtraTurn("stun", *Manager, first), 0);

    CombatCharacter& packer = WithPerk("pack", true, 2);
    CombatCharacter& enemy = WithPerk("last", false, 0);
    EXPECT_FLOAT_EQ(CombatHelpers::GetDamageBonus(*Manager, packer, enemy, false), 0);
    // The two buffs sit on two different allies and the packer has none, so its 0.1 counts twice.
    first.AddStatus("shield", false, 1, "test");
    second.AddStatus("haste", false, 1, "test");
    EXPECT_FLOAT_EQ(CombatHelpers::GetDamageBonus(*Manager, packer, enemy, false), 0.2f) << "once per buffed ally";

    EXPECT_FLOAT_EQ(CombatHelpers::GetDodgeBonus(*Manager, enemy), 0.5f) << "alone on its side";
    // A second living fighter on the side ends the lone condition, and the same fighter brings the
    // block perk that is read below.
    WithPerk("never", false, 1);
    EXPECT_FLOAT_EQ(CombatHelpers::GetDodgeBonus(*Manager, enemy), 0);
    EXPECT_FLOAT_EQ(CombatHelpers::GetBlockBonus(*Manager, enemy), 0) << "a chance of 0 passes only a draw of 0";
}

TEST_F(PerkTest, AOneTimeGrantComesOncePerFighterId)
{
    // The perk holds the grant twice, as two alike items would give it: alike, it is one grant.
    CombatCharacter& owner = WithPerk("once", true, 0);
    EXPECT_EQ(CombatHelpers::GainStatusesOnHit(*Manager, owner, false).size(), 1u);
    // The used grant is remembered between calls, so a second hit gives an empty list.
    EXPECT_EQ(CombatHelpers::GainStatusesOnHit(*Manager, owner, false).size(), 0u);
}

} // namespace
} // namespace Qel::Combat::Testing
