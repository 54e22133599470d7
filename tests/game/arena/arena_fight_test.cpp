// Arena fights on the real fight code with no view: the game's bots against random parties, and the rules of their
// end.
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/clock.h"
#include "foundation/random.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_combat_manager.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_self_play.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "support/arena_stage.h"
#include "support/game_tables.h"
#include "support/test_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Qel::Testing {
namespace {

using Combat::CombatManagerSpawner;
using Combat::CombatSelfPlay;
using PvP::PvPCombatManager;

// Each test calls Recruit before Start, because Start is given the opponent alone and the
// attackers reach the fight through the arena's attacking party. After that only Step moves
// anything, and destroying Root takes the stage down. The save, the game's clock and the active
// combat type are shared by the whole process, so the fixture sets them up for each test.
class ArenaFight : public testing::Test {
protected:
    ArenaFight()
    {
        // The fight's clock runs on the device's running time, which only Step moves.
        Clock::SetStopped(DateTime(2030, 1, 7, 9));
        LoadGameTables();
        SaveData& save = SaveData::Instance();
        // With this key on, the heroes act without a player, so stepping alone carries a fight to
        // its end. The clock test turns it off again.
        save.WriteData(Combat::CombatSpeedManager::autoSaveKey, true);
        const auto row = GameData::Tables().BuildingData.Data.at("arena_0");
        // The static cast checks nothing at run time: it relies on the row arena_0 creating a
        // PvPArenaBuilding.
        Arena = std::static_pointer_cast<Base::PvPArenaBuilding>(
            Base::BaseBuilding::Create(PlayfabManager::Instance().ServerTime, row));
        save.WriteData("quarry_0", Arena);
        CombatManagerSpawner::SetActiveCombatType(CombatManagerSpawner::CombatTypes::PvP);
    }

    // The combat type and the stopped clock are static and would outlive the fixture, so both are
    // put back for whatever test runs next in this process.
    ~ArenaFight() override
    {
        CombatManagerSpawner::SetActiveCombatType(CombatManagerSpawner::CombatTypes::None);
        Clock::UseSystemTime();
    }

    /// Recruits a random party into the attack.
    std::vector<std::shared_ptr<Hero::BaseHero>> Recruit(std::int64_t seed)
    {
        const int maxLevel = GameData::Configuration().MaxHeroLevel;
        std::vector<std::shared_ptr<Hero::BaseHero>> party = CombatSelfPlay::RandomParty(seed, maxLevel);
        // The party and the saved heroes are emptied first, or a loop that recruits again would
        // keep heroes of the previous party in slots that the new one leaves empty.
        Arena->AttackingParty->ClearParty();
        SaveData::Instance().DataHero.clear();
        for (std::size_t slot = 0; slot < party.size(); ++slot) {
            // A party may have empty slots. They are skipped but keep their index, so party[2]
            // always stands in slot 2 of the attack.
            if (party[slot]) {
                // The hero is saved under its id first, since AddToSlot is given only that id.
                SaveData::Instance().WriteData(party[slot]->Id, party[slot]);
                Arena->AttackingParty->AddToSlot(static_cast<int>(slot), party[slot]->Id);
            }
        }
        return party;
    }

    /// A fight of the party against the opponent, which the test then steps.
    PvPCombatManager& Start(std::shared_ptr<PvP::PvPPlayer> opponent)
    {
        // Root is filled in by the staging, and the test must destroy it before it starts another
        // fight.
        return StageArenaFight(std::move(opponent), Root);
    }

    /// Lets the time pass, on the device and on the game's clock, in one frame.
    static void Step(float seconds)
    {
        // Both clocks move before the frame runs, so code inside the frame already reads the new
        // time.
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        PlayfabManager::Instance().ServerTime += TimeSpan::FromSeconds(seconds);
        FrameLoop::Instance().Step(seconds);
    }

    // Counts the events recorded since the test began, over all its fights, so a test with several
    // fights compares against an earlier count.
    int Completions() const { return static_cast<int>(Local->Events.Find("arena_combat_completed").size()); }

    TestServices Local;
    std::shared_ptr<Base::PvPArenaBuilding> Arena;
    Ref<SceneObject> Root;
};

TEST_F(ArenaFight, EveryBotFightEndsOnceAndLeavesTheAttackersUnhurt)
{
    const auto& bots = GameData::Tables().PvPBotsData.Data;
    // Without this check an empty or cut-down table would let the loop pass having proved little.
    ASSERT_GT(bots.size(), 3u);
    std::int64_t seed = 1;
    std::set<int> results;
    for (const auto& bot : bots) {
        // The shared random source and the party take the same seed, 1 for the first bot and 2 for
        // the second, so a failing fight can be run again. The increment comes with the call
        // below.
        Random::Shared().Seed(seed);
        const auto party = Recruit(seed++);
        std::vector<float> health;
        for (const auto& hero : party) {
            // An empty slot is recorded as 0 to keep health and party in step by index.
            health.push_back(hero ? hero->GetCurrentHealth() : 0);
        }
        PvPCombatManager& fight = Start(bot->Team);
        float elapsed = 0;
        // The limit of 400 stepped seconds, or 800 steps, turns a fight that never ends into a
        // failure instead of a hang.
        while (!fight.CombatEnded && elapsed < 400) {
            Step(0.5f);
            elapsed += 0.5f;
        }
        ASSERT_TRUE(fight.CombatEnded) << bot->Name;
        results.insert(fight.Result);
        for (const Ref<Combat::CombatCharacter>& slot : fight.GetCharacters()) {
            if (slot->IsInUse() && slot->IsPlayer) {
                // Compares pointers: a fighter on the player's side has to be an object of its
                // own, so that wounds taken in the arena cannot reach the saved hero.
                EXPECT_EQ(std::ranges::count(party, slot->Combatant), 0) << "a hero of the roster fought";
            }
        }
        for (std::size_t slot = 0; slot < party.size(); ++slot) {
            EXPECT_EQ(party[slot] ? party[slot]->GetCurrentHealth() : 0, health[slot]) << bot->Name;
        }
        const int before = Completions();
        // Five more seconds run on the decided fight, to give any late defeat or wave change the
        // chance to report a second result.
        Step(5);
        EXPECT_EQ(Completions(), before) << "decided twice against " << bot->Name;
        Root->DestroyAtOnce();
    }
    // Every check in the loop would also hold if the attackers lost each time, so at least one
    // win, Result 3, is required.
    EXPECT_TRUE(results.contains(3)) << "no bot was ever beaten";
    EXPECT_EQ(Completions(), static_cast<int>(bots.size()));
    EXPECT_EQ(Arena->sessionCombatCount, static_cast<int>(bots.size()));
}

// Calls both endings directly, with no frame between them. The first one decides: defeat then wave
// gives Result 0, wave then defeat gives 3, and either way a single completion event is added.
TEST_F(ArenaFight, OneOutcomeWhenBothSidesFallTogether)
{
    const auto bot = GameData::Tables().PvPBotsData.Data.front()->Team;
    // The defeat comes first, then the victory after the wave pause; and the other way round.
    for (const bool defeatFirst : {true, false}) {
        Recruit(3);
        PvPCombatManager& fight = Start(bot);
        Step(0.5f);
        Step(0.5f);
        const int before = Completions();
        ASSERT_FALSE(fight.CombatEnded);
        if (defeatFirst) {
            fight.DefeatHandling(nullptr);
            fight.NextWave();
        } else {
            fight.NextWave();
            fight.DefeatHandling(nullptr);
        }
        EXPECT_EQ(Completions(), before + 1);
        EXPECT_EQ(fight.Result, defeatFirst ? 0 : 3);
        Step(0.5f);
        Root->DestroyAtOnce();
    }
}

TEST_F(ArenaFight, TheClockRunsOutInTheDevicesRunningTimeAndLosesTheFight)
{
    const auto bot = GameData::Tables().PvPBotsData.Data.front()->Team;
    Recruit(4);
    // Nobody acts: the heroes wait for the player.
    SaveData::Instance().WriteData(Combat::CombatSpeedManager::autoSaveKey, false);
    PvPCombatManager& fight = Start(bot);
    Step(0.5f);
    const int duration = GameData::Configuration().PvPCombatDuration;
    // Makes one step fewer than the duration. With a duration of 300 that is 299 steps, and with
    // the half second above 299.5 seconds have passed, so the fight must still run. The two steps
    // after it bring the time to 301.5.
    for (int second = 0; second + 1 < duration; ++second) {
        Step(1);
    }
    EXPECT_FALSE(fight.CombatEnded);
    Step(1);
    Step(1);
    EXPECT_TRUE(fight.CombatEnded);
    EXPECT_EQ(fight.Result, 0);
    const auto events = Local->Events.Find("arena_combat_completed");
    ASSERT_EQ(events.size(), 1u);
    // A lost fight has Result 0 whatever the cause; this text shows that the clock ended it.
    EXPECT_EQ(events[0].At("result").AsString(), "timer_end");
    Root->DestroyAtOnce();
}

TEST_F(ArenaFight, AStageTakenDownAsAFighterFallsLeavesNothingOfTheFightToRun)
{
    // A hostile team record that first showed it: the stage went while one of its heroes fell, and the fall ended a
    // frame later on a fight that was gone.
    const auto opponent = std::make_shared<PvP::PvPPlayer>();
    // The levels and rank are the largest and smallest values of a 32-bit integer, so the record
    // also tests that such numbers can be read and fought with.
    opponent->DeserializeTeamDataJson(
        R"({"Heroes":[{"Id":"aldous","LvL":2147483647,"Rank":2147483647},{"Id":"brannoch","LvL":-2147483648},)"
        R"({"Id":"nyx","LvL":40,"Rank":4},{"Id":"kitt","LvL":40,"Rank":4}]})");
    Recruit(7);
    const PvPCombatManager& fight = Start(opponent);
    const auto falling = [&fight] {
        // IsInUse is asked first, so Combatant is followed only for slots that hold a fighter.
        return std::ranges::any_of(fight.GetCharacters(), [](const Ref<Combat::CombatCharacter>& slot) {
            return slot->IsInUse() && slot->Combatant->GetCurrentHealth() <= 0;
        });
    };
    // Short frames let the loop stop within 0.05 seconds of the health reaching zero, while the
    // fall is still under way.
    constexpr float Frame = 0.05f;
    for (float elapsed = 0; !falling() && elapsed < 120; elapsed += Frame) {
        Step(Frame);
    }
    ASSERT_TRUE(falling()) << "nobody fell";
    Root->DestroyAtOnce();
    // A fall that ran on would meet the fight's empty place and log it.
    Step(Combat::CombatCharacter::DeathDuration * 2);
}

} // namespace
} // namespace Qel::Testing
