/*
 * Checks the rules of a dungeon run on the building itself, without its screens: copying heroes
 * and items, the party, floors and passes, the heal, saving, and the change of seed. The fixture
 * loads a small chapter of three floors, and Begin then makes the copies that go down and puts
 * some of them in the party. Tests win or lose floors and compare the building, the save data and
 * the recorded events. A fight under way holds back a change of seed, so the order of starting,
 * publishing and handing back matters.
 */
#include "foundation/compression.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/estate_fixture.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/events/arena_events.h"
#include "game/events/core_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_event_condition.h"
#include "support/expected_errors.h"

#include <limits>

namespace Qel::Testing {
namespace {

using Base::DungeonBuilding;

/// Three floors: two fights around a chest.
class Dungeon : public EstateFixture {
protected:
    // Ada and Bo are member initializers, so they are recruited before this body runs and can be
    // given a sword and a wound here. The mission manager is cleaned up after the tables are
    // written, so that it does not go on with missions of earlier tables.
    Dungeon()
    {
        Configure(R"({"DungeonRunHealAmount": 0.5, "DungeonEnemyLevelIncreasePerWin": 2})");
        Table("mission_rewards", R"([{"SetId": "wood", "Type": "Resources", "RewardId": "Materials", "Count": 30}])");
        Table("chapters", R"({"Dungeon": {"Event": "Dungeon", "StartingMission": "d1"}})");
        Table("missions", R"({
            "d1": {"Chapter": "Dungeon", "EventMission": true, "Rewards": "wood"},
            "d2": {"Chapter": "Dungeon", "EventMission": true, "Type": "Loot", "Rewards": "wood"},
            "d3": {"Chapter": "Dungeon", "EventMission": true, "Rewards": "wood"}})");
        Missions::MissionManager::CleanUp();
        SetSeed(7);
        Gate = Stand<DungeonBuilding>("dungeon_0");
        Wear(*Ada, ItemSlotType::Weapon, Gain("sword", 2));
        // A wound on the own hero, so that a copy at full health can be told from a copy that took
        // over her health.
        Ada->SetHealth(10);
        Gate->CheckRunExpired();
    }

    // The row is replaced as a whole. A building keeps the seed it has until it checks the event
    // again.
    static void SetSeed(int seed)
    {
        GameData::Tables().DungeonRunData.ParseText(
            fmt::format(R"({{"Seed": {}, "StartTime": "2030-01-01", "EndTime": "2030-01-04"}})", seed));
    }

    /// Copies the heroes and puts these copies in the party.
    void Begin(std::initializer_list<std::string_view> party)
    {
        // Copies come first, because a hero without a copy cannot be put in a slot.
        Gate->CloneHeroesAndItems();
        for (const std::string_view id : party) {
            // Every add names position 0, yet the heroes line up in the order of the list, as an
            // add goes to the first free position: {"bo","ada"} gives bo position 0 and ada
            // position 1.
            Gate->AddToSlot(0, id);
        }
    }

    std::string PartyIds() const { return Gate->PartyToJson().Write(); }

    const std::shared_ptr<BaseHero> Ada = Recruit("ada", 3);
    const std::shared_ptr<BaseHero> Bo = Recruit("bo");
    std::shared_ptr<DungeonBuilding> Gate;
};

TEST_F(Dungeon, TheRunFightsWithCopiesAndNeverWoundsTheOwnHeroes)
{
    EXPECT_TRUE(Gate->HasStarted());
    EXPECT_FALSE(Gate->HasAliveCharacters()) << "no copies yet";
    Begin({"bo", "ada"});
    const auto adaCopy = Gate->TryGetHero("ada");
    ASSERT_TRUE(adaCopy);
    EXPECT_NE(adaCopy, Ada);
    EXPECT_EQ(adaCopy->GetCurrentHealth(), static_cast<float>(adaCopy->GetMaxHealth())) << "whatever the wounds";
    EXPECT_EQ(adaCopy->GetLevel(), 3);
    // The copied item keeps the instance id of the original, so one id finds two objects: the
    // run's copy through the building and the player's own through the save data.
    const int swordId = Ada->EquippedItemIds.at(ItemSlotType::Weapon);
    ASSERT_TRUE(Gate->GetItem(swordId));
    EXPECT_NE(Gate->GetItem(swordId), SaveData::Instance().ReadDataItem(swordId));
    EXPECT_EQ(adaCopy->GetMaxHealth(), Ada->GetMaxHealth()) << "the copy wears the copied sword";
    EXPECT_FALSE(Gate->AllowItemEquip());
    EXPECT_EQ(PartyIds(), R"(["bo","ada","","",""])") << "an add takes the first free position";

    adaCopy->SetHealth(0);
    EXPECT_EQ(Ada->GetCurrentHealth(), 10);
    EXPECT_EQ(Gate->GetPartyAvailability(), PartyAvailabilityState::Available) << "the fallen still stand in it";
    Gate->ClearParty();
    EXPECT_EQ(Gate->GetPartyAvailability(), PartyAvailabilityState::Empty);
    EXPECT_EQ(LastEvent("team_action"), R"({"action":"clear_all_dungeon","missions_finished":0})");

    // The copies were made in Begin, so cy has none and the add leaves the party empty.
    Recruit("cy");
    Gate->AddToSlot(0, "cy");
    EXPECT_EQ(PartyIds(), R"(["","","","",""])") << "heroes recruited later do not reach the run";
    // Ada's copy was set to 0 above, so of the two copies bo is the one left, although the party
    // is empty. The count goes by the copies and not by the party.
    EXPECT_EQ(Gate->GetAliveHeroesCount(), 1);
    Gate->TryGetHero("bo")->SetHealth(0);
    EXPECT_FALSE(Gate->HasAliveCharacters());
}

TEST_F(Dungeon, FloorsCountPassesAndTheHealIsOncePerFloor)
{
    Begin({"ada", "bo"});
    const auto& healed = Record<Events::OnDungeonHealUsed>();
    const auto adaCopy = Gate->TryGetHero("ada");
    const auto boCopy = Gate->TryGetHero("bo");
    const float full = static_cast<float>(adaCopy->GetMaxHealth());
    adaCopy->SetHealth(10);
    boCopy->SetHealth(0);
    Gate->HealAllHeroes();
    // The heal adds half of the maximum, as configured, and stops at the maximum. With a maximum
    // of 100, a hero at 10 would come to 60.
    EXPECT_EQ(adaCopy->GetCurrentHealth(), std::min(full, 10 + 0.5f * full));
    EXPECT_EQ(boCopy->GetCurrentHealth(), 0) << "the heal brings no one back";
    EXPECT_TRUE(Gate->IsHealUsed());
    EXPECT_EQ(healed.size(), 1u);

    const auto cleared = WatchGoal(GoalConditionType::DungeonMissionsCompleted);
    for (int floor = 1; floor <= 4; ++floor) {
        Gate->ForceCompleteMission();
        // Each win gives the heal back for the next floor.
        EXPECT_FALSE(Gate->IsHealUsed());
        EXPECT_EQ(Gate->GetMissionIndex(), floor);
    }
    // Four wins on three floors are one whole pass and one floor of the next: 4 = 1 * 3 + 1.
    // GetMissionIndex counts on through the passes, while GetMissionsCompleted starts again with
    // each.
    EXPECT_EQ(Gate->GetRunsCompleted(), 1);
    EXPECT_EQ(Gate->GetMissionsCompleted(), 1);
    EXPECT_EQ(cleared->CurrentValue, 4);
    // The largest int plus 1 wraps to the smallest, and plus 2 to the one after it.
    EXPECT_EQ(DungeonBuilding::GetFloorSeed(std::numeric_limits<int>::max(), 2), std::numeric_limits<int>::min() + 1)
        << "a late floor of a large seed wraps";
}

TEST_F(Dungeon, TheGuideLeadsDownOnlyIntoARunThatHasNotBegun)
{
    // Its way goes from the first floor through the choice of the party that goes down, which a run under way is past.
    const Onboarding::TutorialEventConditionData built{.Type = Onboarding::EventConditionTypes::DungeonBuilt};
    EXPECT_TRUE(Onboarding::TutorialEventCondition::HoldsNow(built));
    Begin({"ada"});
    EXPECT_FALSE(Onboarding::TutorialEventCondition::HoldsNow(built)) << "the party has gone down";
    // Ending the run is enough for the condition to hold again; no new seed is needed.
    Gate->EndRun();
    EXPECT_TRUE(Onboarding::TutorialEventCondition::HoldsNow(built)) << "the run is over";
}

TEST_F(Dungeon, TheSkipJumpsToThePassBeforeTheBest)
{
    const auto& restarted = Record<Events::DungeonRestarted>();
    // The best floor count, then the passes skipped: whole passes in the best, less one, and not
    // below 0. 11 floors are three whole passes, so two are skipped; 3 floors are one pass, so
    // none is.
    const std::pair<int, int> cases[] = {{2, 0}, {3, 0}, {6, 1}, {11, 2}};
    for (const auto& [allTimeFloors, runs] : cases) {
        // The best is written straight into the cached leaderboard entry, so no request has to be
        // answered first.
        LeaderboardsManager::Instance().CachedCurrentPlayer[LeaderboardTypes::DungeonAllTime].StatValue = allTimeFloors;
        Gate->SkipRuns();
        EXPECT_EQ(Gate->GetRunsCompleted(), runs) << allTimeFloors;
        EXPECT_EQ(Gate->GetMissionIndex(), 3 * runs);
    }
    // A skip counts as a restart even when it skips nothing, as in the first two cases.
    EXPECT_EQ(restarted.size(), 4u);
}

TEST_F(Dungeon, ARunIsSavedAndReadBackAsItWas)
{
    Begin({"bo", "ada"});
    Gate->TryGetHero("ada")->SetHealth(42.5f);
    Gate->ForceCompleteMission();
    // The heal comes after the win, because a win marks the heal as unused again and the saved
    // flag would then be false.
    Gate->HealAllHeroes();
    Gate->AddCombatStateData({{0, 35.5f, 80}, 1});
    // This is the fixture's Restart, which loads the game again, and not the building's. The old
    // Gate belongs to the state before it, so the building is looked up anew.
    Restart();

    Gate = BuildingManager::GetDungeonBuilding();
    ASSERT_TRUE(Gate);
    EXPECT_EQ(PartyIds(), R"(["bo","ada","","",""])");
    // The same object, not an equal one: a wound to the hero in the party has to show in the run's
    // list of heroes too.
    EXPECT_EQ(Gate->GetParty()[1], Gate->TryGetHero("ada")) << "the party names the copies";
    EXPECT_EQ(Gate->TryGetHero("ada")->GetCurrentHealth(),
              std::min(42.5f + 0.5f * Ada->GetMaxHealth(), static_cast<float>(Ada->GetMaxHealth())));
    EXPECT_EQ(Gate->GetMissionIndex(), 1);
    EXPECT_TRUE(Gate->IsHealUsed());
    ASSERT_TRUE(Gate->GetLastCombatState());
    EXPECT_EQ(Gate->GetLastCombatState()->EnemyHealth, (std::vector<float>{0, 35.5f, 80}));
    EXPECT_EQ(Gate->GetLastCombatState()->WaveCount, 1);
    EXPECT_EQ(Gate->GetDungeonSeed(), 7);
    const int swordId = Ada->EquippedItemIds.at(ItemSlotType::Weapon);
    EXPECT_EQ(Gate->GetItem(swordId)->GetLevel(), 2);

    const std::string text = UnpackText(Gate->GetCompressedCustomData());
    EXPECT_LT(text.find(R"("MissionsCompleted":1,"CombatState":{)"), text.find(R"("RunsCompleted":0)"));
    EXPECT_NE(text.find(R"("Started":true,"Seed":7,"Healed":1})"), std::string::npos);
    // Writing, reading and writing again must give the same text, or a run that nobody touched
    // would look changed at the next upload.
    const std::string before = SaveData::Instance().GenerateDataForUploading().at("Buildings");
    Restart();
    EXPECT_EQ(SaveData::Instance().GenerateDataForUploading().at("Buildings"), before) << "an unchanged run";
}

TEST_F(Dungeon, AStoredRunIsReadWarily)
{
    // Reads a document into a building of its own, so no case sees what another left. Missing keys
    // show as the defaults in the tuple.
    const auto read = [](std::string_view document) {
        DungeonBuilding building;
        building.Parse(PackText(document));
        return std::make_tuple(building.GetMissionsCompleted(), building.IsHealUsed(), building.PartyToJson().Write(),
                               building.HasStarted());
    };
    using Read = std::tuple<int, bool, std::string, bool>;
    const std::string empty = R"(["","","","",""])";
    // Floor 12 does not exist in a chapter of three, so the run goes to the last index, 2. It is a
    // limit and not a remainder, which would give 0.
    EXPECT_EQ(read(R"({"MissionsCompleted":12,"Healed":1,"Started":true})"), (Read{2, true, empty, true}))
        << "a shorter chapter pulls the floor back";
    // The heal flag counts as used for 1 but not for 2, and an unknown key does not stop the
    // reading.
    EXPECT_EQ(read(R"({"Healed":2,"Odd":[1]})"), (Read{0, false, empty, false}));
    // A name without a copy, an empty name and a null all leave their position empty.
    EXPECT_EQ(read(R"({"Hero":{},"Party":["nobody","",null]})"), (Read{0, false, empty, false}));

    // A copy that cannot be read, as of an item of a rarity that no item has, is left out, and the run goes on.
    DungeonBuilding copied;
    copied.Parse(
        PackText(R"({"Item":{"3":{"i":"sword","r":7},"4":{"i":"sword"}},"MissionsCompleted":1,"Started":true})"));
    EXPECT_TRUE(copied.HasStarted());
    EXPECT_EQ(copied.GetMissionsCompleted(), 1);
    EXPECT_FALSE(copied.GetItem(3));
    EXPECT_TRUE(copied.GetItem(4));

    DungeonBuilding lost;
    lost.Parse(PackText(R"({"CombatState":{"EnemyHealth":[5],"WaveCount":-2}})"));
    EXPECT_FALSE(lost.GetLastCombatState()) << "a wave before the first would be read out of range by the fight";

    // Has to stand before Parse, which reports the unreadable text as an error instead of
    // throwing. The building is left as a new one, with no run and seed 0.
    const ExpectedErrors errors("cannot be read");
    DungeonBuilding broken;
    broken.Parse("not a run");
    EXPECT_FALSE(broken.HasStarted());
    EXPECT_EQ(broken.GetDungeonSeed(), 0);
}

TEST_F(Dungeon, ANewSeedResetsTheRunOnceTheFightIsHandedBack)
{
    Begin({"ada"});
    // Clears the mark now, so that finding it set at the end shows that the reset set it.
    Gate->RemoveNewNotification();
    Gate->ForceCompleteMission();
    Missions::MissionManager::Instance().PrepareDungeonMission("d3", 7);
    Gate->StartMission("d3");
    ASSERT_TRUE(Gate->GetActiveMission());

    SetSeed(8);
    // The building hears of the new row but keeps its copies and seed 7 while a mission is active.
    Bus::Publish(Events::EventDataUpdated{});
    EXPECT_TRUE(Gate->WasCloned()) << "the copies are still fighting";
    EXPECT_EQ(Gate->GetDungeonSeed(), 7);

    const auto floor = Gate->GetActiveMission();
    // The fight is won with full stars, so index 0 afterwards comes from the reset and not from a
    // loss.
    floor->SetMissionResult(Missions::Mission::MaxStars);
    floor->CompleteWithMissionResult();
    // Handing back the fight is the point where the waiting seed is taken up.
    Gate->EndMissionWithResult();
    EXPECT_EQ(Gate->GetDungeonSeed(), 8);
    EXPECT_EQ(Gate->GetMissionIndex(), 0) << "the old floor is not credited to the new run";
    EXPECT_FALSE(Gate->WasCloned());
    EXPECT_TRUE(Gate->IsNew.Get());
}

TEST_F(Dungeon, AFightsHandBackKeepsTheLivingAndTheFloorOfALoss)
{
    Begin({"ada", "bo"});
    Gate->StartMission("d1");
    Gate->TryGetHero("bo")->SetHealth(0);
    Gate->GetActiveMission()->SetFailed();
    // A loss leaves the floor index alone, but the hand-back still takes the fallen bo out of the
    // party and keeps ada.
    Gate->EndMissionWithResult();
    EXPECT_EQ(PartyIds(), R"(["ada","","","",""])");
    EXPECT_EQ(Gate->GetMissionIndex(), 0);
    EXPECT_FALSE(Gate->GetActiveMission());

    Gate->Restart();
    EXPECT_FALSE(Gate->HasStarted());
    EXPECT_EQ(Gate->GetDungeonSeed(), 7) << "a restart keeps the seed";
    // The restart has ended the run, so the start is refused without an error and no mission
    // becomes active.
    Gate->StartMission("d1");
    EXPECT_FALSE(Gate->GetActiveMission()) << "no fight without a run";
}

} // namespace
} // namespace Qel::Testing
