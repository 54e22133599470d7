// Random parties against every mission of the game, on the real fight code with no view.
#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_self_play.h"
#include "game/core/save/save_data.h"
#include "game/events/combat_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "support/game_tables.h"
#include "support/test_services.h"
#include "view_stand_in.h"

#include <gtest/gtest.h>

namespace Qel::Combat {
namespace {

// Plays whole fights through CombatSelfPlay, with parties drawn from a seed or built by hand, and
// checks the counters of the outcome instead of single moves. The game's tables are loaded for
// each test, and missions, heroes and the save are then reached through shared instances. Two
// tests run the campaign without and with a view, one follows a story fight over the bus, one
// compares traces of equal seeds, and the last carries a party from floor to floor of a dungeon. A
// result below 0 means a fight without an end, 0 a loss and more than 0 a win.
class SelfPlay : public testing::Test {
protected:
    SelfPlay() { Qel::Testing::LoadGameTables(); }

    /// Every mission of the campaign, hard modes included.
    static std::vector<std::shared_ptr<Missions::Mission>> Missions()
    {
        std::vector<std::shared_ptr<Missions::Mission>> missions;
        for (const auto& [id, chapter] : Missions::MissionManager::Instance().Chapters) {
            missions.insert(missions.end(), chapter->Missions.begin(), chapter->Missions.end());
            // A chapter may have no hard counterpart, and then the pointer is empty. Hard missions
            // come right after those of their own chapter, which fixes the order and so the seed
            // that each mission gets.
            if (const auto hard = chapter->GetAlternativeChapter()) {
                missions.insert(missions.end(), hard->Missions.begin(), hard->Missions.end());
            }
        }
        return missions;
    }

    // As a member it is built before the constructor's body runs, so the services already stand
    // when the tables are loaded.
    Qel::Testing::TestServices Services;
};

// These rules hold for a won and a lost fight alike. The result must be checked as well as the
// counters, since a fight that hangs could still show no overlapping turns. The checks are not
// fatal, so a loop over missions goes on and reports each broken one by name.
void ExpectSound(const CombatSelfPlay::Outcome& outcome, const std::string& what)
{
    EXPECT_GE(outcome.Result, 0) << what << " never ended";
    EXPECT_EQ(outcome.Decisions, 1) << what;
    EXPECT_EQ(outcome.OverlappingTurns, 0) << what;
    EXPECT_EQ(outcome.HealthOutOfBounds, 0) << what;
    EXPECT_EQ(outcome.TurnsAfterEnd, 0) << what;
}

TEST_F(SelfPlay, EveryMissionEndsOnceWithOneTurnAtATime)
{
    const int maxLevel = GameData::Configuration().MaxHeroLevel;
    std::int64_t seed = 1;
    int fights = 0;
    for (const auto& mission : Missions()) {
        // Loot missions are passed over before the seed moves on, so the seeds number the fights
        // that were played: the third fight has seed 3.
        if (mission->Data->GetType() == GameData::MissionType::Loot) {
            continue;
        }
        const auto party = CombatSelfPlay::RandomParty(seed, maxLevel);
        ExpectSound(CombatSelfPlay::Play(mission, party, seed), mission->GetId());
        ++seed;
        ++fights;
    }
    // Without a lower bound the test would also pass on an empty list of missions.
    EXPECT_GT(fights, 10);
}

TEST_F(SelfPlay, EveryMissionEndsAlsoWithAViewThatAnswersAtOnce)
{
    Testing::ViewStandIn view;
    // The dialogues of a watched fight need somebody to read them.
    Bus::Subscribe<Events::ShowDialogue>(AppOwner(), [](const Events::ShowDialogue& dialogue) { dialogue.OnDone(); });
    const int maxLevel = GameData::Configuration().MaxHeroLevel;
    // The seeds start at 100 here and at 1 in the test without a view, so a mission meets another
    // seed in each.
    std::int64_t seed = 100;
    for (const auto& mission : Missions()) {
        if (mission->Data->GetType() != GameData::MissionType::Loot) {
            ExpectSound(CombatSelfPlay::Play(mission, CombatSelfPlay::RandomParty(seed, maxLevel), seed, &view),
                        mission->GetId());
            ++seed;
        }
    }
    // The view's counters run over the whole campaign. They show that hits and deaths did reach
    // the view, which the outcome alone would not tell.
    EXPECT_GT(view.Hits, 100);
    EXPECT_GT(view.Deaths, 50);
}

TEST_F(SelfPlay, AStoryFightKeepsTheMissionsBooks)
{
    const auto mission = Missions::MissionManager::Instance().GetMissionById("01_03");
    // The check is fatal because the mission is used through its pointer below, and it must start
    // uncompleted for its story to be fresh.
    ASSERT_TRUE(mission && !mission->IsCompleted());
    std::vector<std::shared_ptr<Hero::BaseHero>> party;
    for (const std::string& id : GameData::Tables().HeroData.Data.Keys()) {
        // The first ids of the hero table fill the side, at the highest level. The party does not
        // hang on a seed, and the checks below need a win.
        if (party.size() < CombatSelfPlay::SideSize) {
            party.push_back(Hero::HeroManager::Instance().CreateHero(id, GameData::Configuration().MaxHeroLevel));
        }
    }
    Testing::ViewStandIn view;
    std::vector<std::string> started;
    std::vector<std::string> dialogues;
    // It is declared after the two vectors and so destroyed before them, while the handlers that
    // it owns hold references to both.
    const Owner listener;
    Bus::Subscribe<Events::MissionStarted>(
        listener, [&started](const Events::MissionStarted& at) { started.push_back(at.missionId); });
    Bus::Subscribe<Events::ShowDialogue>(listener, [&dialogues](const Events::ShowDialogue& dialogue) {
        dialogues.push_back(dialogue.Id);
        // The dialogue is answered at once, since a watched fight waits for its reader.
        dialogue.OnDone();
    });

    const auto outcome = CombatSelfPlay::Play(mission, party, 3, &view);
    ASSERT_GT(outcome.Result, 0) << "won";
    EXPECT_EQ(mission->MissionResult, outcome.Result);
    EXPECT_EQ(mission->WavesCleared, 2);
    EXPECT_EQ(started, std::vector<std::string>{"01_03"});
    // Other dialogues may come in the same fight, so only this one is counted.
    EXPECT_EQ(std::ranges::count(dialogues, "01_03_breather"), 1) << "after the first wave";
    EXPECT_EQ(view.Taunts, 1) << "the first wave's";
}

TEST_F(SelfPlay, TheSameSeedGivesTheSameFight)
{
    const auto mission = Missions().front();
    const int maxLevel = GameData::Configuration().MaxHeroLevel;
    // The party is drawn anew for each fight instead of being shared, so nothing that one fight
    // does to its heroes can reach the next. The same number seeds both the party and the fight.
    const auto first = CombatSelfPlay::Play(mission, CombatSelfPlay::RandomParty(7, maxLevel), 7);
    const auto again = CombatSelfPlay::Play(mission, CombatSelfPlay::RandomParty(7, maxLevel), 7);
    const auto other = CombatSelfPlay::Play(mission, CombatSelfPlay::RandomParty(8, maxLevel), 8);
    EXPECT_GT(first.Turns, 2);
    EXPECT_EQ(first.Trace, again.Trace);
    EXPECT_NE(first.Trace, other.Trace);
}

TEST_F(SelfPlay, ADungeonRunGoesOnFromEachLostFightAndNeverWoundsTheOwnHeroes)
{
    const auto row = GameData::Tables().BuildingData.Data.at("dungeon_0");
    // The cast is not checked at run time: it relies on this row creating a dungeon.
    const auto dungeon = std::static_pointer_cast<Base::DungeonBuilding>(Base::BaseBuilding::Create({}, row));
    SaveData::Instance().WriteData("dungeon_slot", std::shared_ptr<Base::BaseBuilding>(dungeon));
    ASSERT_EQ(Base::BuildingManager::GetDungeonBuilding(), dungeon);
    auto& heroes = Hero::HeroManager::Instance();
    for (const std::string& id : GameData::Tables().HeroData.Data.Keys()) {
        // The size is read again for each id, so creation stops once the save holds three heroes,
        // and the remaining ids are passed over.
        if (SaveData::Instance().DataHero.size() < 3) {
            heroes.TryCreateAndAddHero(id, 8, "self_play");
        }
    }
    dungeon->StartRun();
    // The run fights with copies made here, before the slots are filled. That is why the heroes in
    // the save can be compared with their full health at the end.
    dungeon->CloneHeroesAndItems();
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        dungeon->AddToSlot(0, id);
    }
    const auto& floors = *dungeon->GetTemplateMissions();
    int wins = 0;
    int losses = 0;
    // The run ends when nobody is left alive, and the limit of 30 seeds ends it in the other case.
    // A loot floor uses up a seed here too.
    for (std::int64_t seed = 1; seed <= 30 && dungeon->HasAliveCharacters(); ++seed) {
        const int index = dungeon->GetMissionIndex();
        // The floors repeat while the index keeps growing: with 10 templates, index 12 takes floor
        // 2 again, but the fight is still told 12.
        const auto& floor = floors[static_cast<std::size_t>(index) % floors.size()];
        if (floor->Data->GetType() == GameData::MissionType::Loot) {
            dungeon->ForceCompleteMission();
            continue;
        }
        const auto outcome = CombatSelfPlay::PlayDungeonFloor(floor, index, seed);
        ExpectSound(outcome, floor->GetId());
        if (outcome.Result > 0) {
            ++wins;
            // The test itself completes a won floor to move the run on. After a loss it does not,
            // so the index stays and the next seed meets the same floor.
            dungeon->ForceCompleteMission();
            continue;
        }
        ++losses;
        const auto& state = dungeon->GetLastCombatState();
        ASSERT_TRUE(state) << "a lost floor keeps its fight";
        EXPECT_EQ(state->EnemyHealth.size(), static_cast<std::size_t>(CombatSelfPlay::SideSize)) << "a slot each";
        EXPECT_EQ(dungeon->GetMissionIndex(), index);
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0) << "the run ends in the deep";
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        EXPECT_EQ(hero->GetCurrentHealth(), static_cast<float>(hero->GetMaxHealth())) << id;
    }
}

} // namespace
} // namespace Qel::Combat
