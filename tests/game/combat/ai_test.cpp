// When the computer uses a move and on whom, from the usage keywords of abilities.
#include "fight_fixture.h"

#include "game/combat/rules/combat_character_ai.h"
#include "game/combat/rules/combat_move.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"

namespace Qel::Combat::Testing {
namespace {

// The AI is asked about these moves without carrying them out, so most need no components. "brood"
// has one because the number it summons decides how many empty slots it needs.
constexpr std::string_view Moves = R"({
    "strike": {"Target": "Enemy", "Components": []},
    "taunt": {"Target": "None", "AIUseLogic": "Taunt", "Components": []},
    "regen": {"Target": "Ally", "AIUseLogic": "Regen", "Components": []},
    "regen_multi": {"Target": "None", "AIUseLogic": "RegenMulti", "Components": []},
    "cleanse": {"Target": "None", "AIUseLogic": "AllyDebuffMulti", "Components": []},
    "finale": {"Target": "None", "AIUseLogic": "LastWave", "Components": []},
    "brood": {"Target": "None", "AIUseLogic": "EmptySlots", "Components": [
        {"Type": "Spawn", "Target": "EmptySlots", "Value": {"Value": 2}, "SpawnIds": "imp", "Count": 1}]},
    "rally": {"Target": "Ally", "AIUseLogic": "AllyNextInQueue", "Components": []}
})";

class AITest : public FightTest {
protected:
    // The moves must be in the tables before a test looks one up by id.
    AITest() { Abilities(Moves); }

    // Full health is 1000, so the health given reads as a share: 500 is half.
    CombatCharacter& Fighter(bool player, int index, float health = 1000)
    {
        auto fighter = MakeFighter(player ? "hero" : "enemy");
        fighter->Health = health;
        return Place(fighter, player, index);
    }

    // Throws for an id that is not in the table, so a misspelt move does not pass as "not used".
    bool Uses(std::string_view ability, const CombatCharacter& character) const
    {
        return Manager->AILogic->ShouldUseMove(*GameData::Tables().AbilityData.Data.at(ability), character);
    }

    // The flag names the side of the fighter making the move; an ally move looks for its target
    // there.
    CombatCharacter* TargetOf(std::string_view ability, bool player) const
    {
        const CombatMove move(GameData::Tables().AbilityData.Data.at(ability));
        return Manager->AILogic->GetAbilityTarget(move, player);
    }
};

TEST_F(AITest, TauntsFromHalfHealthBesideAnAllyWhenNobodyTaunts)
{
    CombatCharacter& hero = Fighter(true, 0, 500);
    EXPECT_FALSE(Uses("taunt", hero)) << "alone on its side";
    CombatCharacter& mate = Fighter(true, 1);
    EXPECT_TRUE(Uses("taunt", hero)) << "exactly at the minimum share";
    // One point below half, 499 of 1000, is already too little to draw attacks.
    FighterIn(hero).Health = 499;
    EXPECT_FALSE(Uses("taunt", hero));
    mate.AddStatus("taunt", false, 1, "test");
    // The mate has full health and an ally beside it, so the running taunt is the sole reason to
    // refuse.
    EXPECT_FALSE(Uses("taunt", mate)) << "somebody taunts already";
}

TEST_F(AITest, HealsWhenAnAllyIsLowItselfIncluded)
{
    CombatCharacter& healer = Fighter(false, 0, 400);
    CombatCharacter& mate = Fighter(false, 1);
    EXPECT_TRUE(Uses("regen", healer));
    // At 400 against 1000 the healer is the one in need, and it may choose itself.
    EXPECT_EQ(TargetOf("regen", false), &healer);
    EXPECT_FALSE(Uses("regen_multi", healer));
    // Healing several takes more than one in need. At half health the mate joins the healer, and
    // the move becomes worthwhile.
    FighterIn(mate).Health = 500;
    EXPECT_TRUE(Uses("regen_multi", healer));
    EXPECT_FALSE(Uses("cleanse", healer));
    // One debuff on each of the two, as this move is meant for several allies as well.
    healer.AddStatus("poison", false, 1, "test");
    mate.AddStatus("weakness", false, 1, "test");
    EXPECT_TRUE(Uses("cleanse", healer));
}

TEST_F(AITest, KeepsWavesSummonsAndQueueInMind)
{
    CombatCharacter& enemy = Fighter(false, 0);
    EXPECT_TRUE(Uses("finale", enemy)) << "a fight without waves";
    SetWaves({{"a"}, {"b"}});
    // Waves count from 0, so with two of them the last has index 1.
    Manager->CurrentWave = 0;
    EXPECT_FALSE(Uses("finale", enemy));
    Manager->CurrentWave = 1;
    EXPECT_TRUE(Uses("finale", enemy));

    // Fills every slot but the last, which leaves one free where "brood" wants two.
    for (int index = 1; index < SideSize - 1; ++index) {
        Fighter(false, index);
    }
    EXPECT_FALSE(Uses("brood", enemy)) << "one empty slot for two summons";
    // The slot of the fallen fighter and the one left free make the two that are needed.
    FighterIn(Enemy(1)).Health = 0;
    EXPECT_TRUE(Uses("brood", enemy)) << "a fallen fighter's slot counts as empty";

    CombatCharacter& first = Fighter(true, 0);
    Fighter(true, 1);
    EXPECT_EQ(TargetOf("rally", true), &first) << "equal needs go to the earlier slot";
}

} // namespace
} // namespace Qel::Combat::Testing
