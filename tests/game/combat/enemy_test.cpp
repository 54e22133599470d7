/*
 * Checks enemies built from table rows, and the cooldowns and values of their moves. The fixture's
 * constructor fills small ability, perk, reaction and enemy tables, and the tests then look rows
 * up by id, so a changed number there shifts the expected values below. Enemy tests read stats and
 * links through BaseEnemy, while the cooldown tests make single moves without any fighter.
 */
#include "game/combat/ability_value.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/rules/combat_move.h"
#include "support/rules_test.h"

#include <set>

namespace Qel::Combat {
namespace {

class Enemies : public Testing::RulesTest {
protected:
    Enemies()
    {
        Table("abilities", R"({"bite": {}, "howl": {"Cooldown": 2}, "pounce": {"Cooldown": 2, "CooldownMax": 4,
                               "ReadyOnStart": true}})");
        Table("perks", R"({"keen": {"Components": [{"Type": "IgnoreTaunt"}]}})");
        Table("combat_reactions", R"({"wolf": {"LowHp": ["whimper"]}})");
        Table("enemies", R"({"wolf": {"AttackAbility": "bite", "UltimateAbility": "howl", "Perk": "keen",
                                      "PoseAtlas": "wolf", "Reaction": "wolf",
                                      "Levels": [{"Health": 100, "Damage": 20, "Armour": 5}, {"Health": 150}]}})");
    }

    // Builds a move set with the ability in its basic slot and takes that move out, whichever slot
    // an enemy would use it in.
    static std::shared_ptr<CombatMove> Move(std::string_view id)
    {
        return CombatMove::CreateSet(id, "", "").at(MoveSlot::Basic);
    }
};

TEST_F(Enemies, TakeTheirStatsFromTheRowOfTheirLevel)
{
    BaseEnemy wolf("wolf", 0);
    // The first level's 100 health, 20 damage and 5 armour add up to 125.
    EXPECT_EQ(wolf.GetPower(), 125);
    wolf.Damage(130);
    // Damage is not stopped at zero (100 - 130 = -30), but healing stops at the maximum of 100.
    EXPECT_EQ(wolf.GetCurrentHealth(), -30);
    wolf.Heal(1000);
    EXPECT_EQ(wolf.GetCurrentHealth(), 100);

    // The row has two level entries: level 0 read the first, and level 2 reads the last, with
    // current health following to 150.
    wolf.UpdateLevel(2);
    EXPECT_EQ(wolf.GetLevel(), 2);
    EXPECT_EQ(wolf.GetCurrentHealth(), 150);
}

TEST_F(Enemies, AreLinkedToTheirMovesPerkAndLines)
{
    const BaseEnemy wolf("wolf", 0);
    EXPECT_EQ(wolf.GenerateMoves().Keys(), (std::vector{MoveSlot::Basic, MoveSlot::Ultimate}));
    EXPECT_TRUE(wolf.CanIgnoreTaunt());
    EXPECT_EQ(wolf.GetReaction(GameData::ReactionType::LowHp), "whimper");
    // The victory pose resolves to the idle image of the atlas.
    EXPECT_EQ(wolf.GetStateImageAddress(CharacterState::Victory), "wolf[idle]");

    const BaseEnemy unknown("sheep", 0);
    EXPECT_EQ(unknown.Data, nullptr);
    // An unknown id can still be constructed, but asking it for a stat throws.
    EXPECT_THROW(unknown.GetMaxHealth(), std::out_of_range);
}

TEST_F(Enemies, AMoveCoolsDownInTurns)
{
    const auto howl = Move("howl");
    // One tick does not complete a cooldown of 2, so this Use is refused: the timer stays at 1 and
    // no crit is rolled.
    howl->AddCooldownTick();
    howl->Use();
    EXPECT_EQ(howl->GetCurrentCooldownTimer(), 1);
    EXPECT_EQ(howl->GetLastCritRoll(), 0);

    howl->ReduceCooldown(5);
    howl->SetDisabled(true);
    EXPECT_FALSE(howl->CanUse());
    howl->SetDisabled(false);
    howl->Use();
    EXPECT_EQ(howl->GetCurrentCooldownTimer(), 0);
    EXPECT_GT(howl->GetLastCritRoll(), 0);

    const auto bite = Move("bite");
    bite->Use();
    EXPECT_TRUE(bite->CanUse());
}

TEST_F(Enemies, ACooldownIsRolledBetweenBothItsEnds)
{
    // The set keeps distinct rolls from 2 to 4, both ends included; fifty tries make it very
    // unlikely that one is missed.
    std::set<int> rolled;
    for (int fight = 0; fight < 50; ++fight) {
        const auto pounce = Move("pounce");
        EXPECT_TRUE(pounce->CanUse());
        rolled.insert(pounce->GetCooldown());
    }
    EXPECT_EQ(rolled, (std::set{2, 3, 4}));
}

TEST_F(Enemies, AbilityValuesGrowWithRank)
{
    using enum AbilityValue::SkillScale;
    Configure(R"({"HeroSkillMultiplierX": 2, "HeroSkillMultiplierY": 0.5, "HeroSkillMultiplierZ": 0.25})");
    // At rank 3, X adds 2 per rank (8 + 6 = 14), while Y and Z add a share of the base per rank: 8
    // + 8 * 0.5 * 3 = 20 and 8 + 8 * 0.25 * 3 = 14.
    for (const auto& [scale, atRankThree] : {std::pair{None, 8}, {X, 14}, {Y, 20}, {Z, 14}}) {
        EXPECT_EQ((AbilityValue{8, scale}.GetValue(0)), 8);
        EXPECT_EQ((AbilityValue{8, scale}.GetValue(3)), atRankThree);
    }
}

} // namespace
} // namespace Qel::Combat
