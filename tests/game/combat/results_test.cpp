// Stars from the party's health, and what a new wave does to the field and to the heroes' turns.
#include "fight_fixture.h"

namespace Qel::Combat::Testing {
namespace {

struct StarCase {
    /// Each hero's health and maximum.
    std::vector<std::pair<float, int>> Heroes;
    int Stars = 0;
};

TEST_F(FightTest, StarsComeFromThePartysSummedHealth)
{
    const StarCase cases[] = {
        {{{700, 1000}}, 3},
        {{{300, 1000}}, 2},
        {{{299.9f, 1000}}, 1},
        // Summed, not averaged: 2200 of 4000, though one of the two is whole.
        {{{1000, 1000}, {1200, 3000}}, 2},
        // The fallen count with all their health missing: 1000 of 4000.
        {{{1000, 1000}, {0, 1000}, {0, 1000}, {0, 1000}}, 1},
    };
    for (const StarCase& entry : cases) {
        for (std::size_t index = 0; index < entry.Heroes.size(); ++index) {
            const auto hero = MakeFighter(fmt::format("hero{}", index));
            std::tie(hero->Health, hero->MaxHealth) = entry.Heroes[index];
            Place(hero, true, static_cast<int>(index));
        }
        EXPECT_EQ(Manager->CalculateResults(), entry.Stars)
            << entry.Heroes.size() << " heroes, the first at " << entry.Heroes.front().first;
        for (std::size_t index = 0; index < entry.Heroes.size(); ++index) {
            Hero(static_cast<int>(index)).SetEmpty();
        }
    }
}

TEST_F(FightTest, ANewWaveFillsOnlyTheFreeSlotsAndHalvesTheHeroesProgress)
{
    Table("enemies", R"({"imp": {"Name": "imp", "Faction": "Raider", "AttackAbility": "strike",
        "PoseAtlas": "fighters/imp", "Levels": [{"Health": 100, "Damage": 10, "Speed": 50}]}})");
    SetWaves({{"imp", "imp"}, {"imp", "imp", "imp"}});
    Manager->AddedEnemyLevel = 2;
    CombatCharacter& first = Place(MakeFighter("first"), true, 0);
    CombatCharacter& second = Place(MakeFighter("second"), true, 1);
    Manager->NextWave();
    ASSERT_EQ(Manager->AliveEnemyCharacters, 2);
    EXPECT_EQ(Enemy(0).Combatant->GetLevel(), 2) << "the wave's level and the fight's bonus";

    // One enemy of the first wave still stands in slot 1 when the next wave comes.
    Enemy(0).Combatant->SetHealth(0);
    --Manager->AliveEnemyCharacters;
    first.CurrentTurnProgress = 999;
    second.CurrentTurnProgress = -3;
    Manager->NextWave();
    EXPECT_EQ(Manager->CurrentWave, 1);
    EXPECT_EQ(Manager->AliveEnemyCharacters, 3);
    EXPECT_TRUE(Enemy(0).IsAlive());
    EXPECT_TRUE(Enemy(2).IsAlive());
    EXPECT_EQ(first.CurrentTurnProgress, 499);
    EXPECT_EQ(second.CurrentTurnProgress, -1);
    EXPECT_TRUE(Manager->WaveNextTurnRequested);
}

} // namespace
} // namespace Qel::Combat::Testing
