// A dungeon floor lost in a later wave is fought again from that wave, with its fallen enemies still down.
#include "fight_fixture.h"

#include "game/combat/managers/mission_combat_manager.h"

namespace Qel::Combat::Testing {
namespace {

TEST_F(FightTest, ALostDungeonWaveComesBackAsItWasLeft)
{
    SceneObject& object = SceneObject::Create("Dungeon");
    object.SetActive(false);
    auto& dungeon = object.AddComponent<DungeonCombatManager>();
    dungeon.Spawner = *Spawner;
    // One saved health per enemy slot, then the wave they belong to: in wave 2, slot 0 was down,
    // slot 1 had 35.5 left and slot 2 had 80.
    dungeon.LastState = DungeonCombatManager::SavedCombatState{{0, 35.5f, 80}, 2};
    dungeon.CurrentWave = 2;
    const auto enemy = MakeFighter("enemy");
    enemy->MaxHealth = 60;
    EXPECT_TRUE(dungeon.IsFirstWave());
    EXPECT_FALSE(dungeon.CanSpawnEnemy(0));
    EXPECT_TRUE(dungeon.CanSpawnEnemy(1));
    EXPECT_FLOAT_EQ(dungeon.SpawnedEnemyHealth(*enemy, 1), 35.5f);
    // Slot 2 was saved with 80, but this fighter's maximum is 60, so it gets 60.
    EXPECT_FLOAT_EQ(dungeon.SpawnedEnemyHealth(*enemy, 2), 60) << "never above the maximum";
    EXPECT_FALSE(dungeon.CanSpawnEnemy(3)) << "no saved health, nobody";

    // Wave 3 lies past the saved wave 2, so the saved healths no longer apply: slot 0 can be
    // filled again.
    dungeon.CurrentWave = 3;
    EXPECT_FALSE(dungeon.IsFirstWave());
    EXPECT_TRUE(dungeon.CanSpawnEnemy(0));
    EXPECT_FLOAT_EQ(dungeon.SpawnedEnemyHealth(*enemy, 1), 60) << "later waves come whole";
    EXPECT_EQ(dungeon.CalculateResults(), 3);
    object.DestroyAtOnce();
}

} // namespace
} // namespace Qel::Combat::Testing
