/*
 * Checks how a timed event is announced, sets its difficulty, locks its chapter again and ends,
 * and how its party and hero reward behave. A test puts an event into the data table and publishes
 * the update; logins, a purchase and popup messages then drive the manager. Results are read from
 * the manager, from the first mission of the event's chapter and from the save data, which
 * outlives the manager. Order matters: an announcement waits for the login's popups, while the
 * difficulty is fixed once and holds for later logins.
 */
#include "foundation/singleton.h"
#include "game/combat/rules/base_enemy.h"
#include "game/events/base_events.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/events/store_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/event_hero_mission_reward.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "liveops_test.h"

namespace Qel::Testing {
namespace {

class TimedEventsTest : public LiveOpsTest {
protected:
    // Runs before a test's body, so an event is already in the table there; a test that needs
    // another one calls Announce again.
    TimedEventsTest() { Announce("first", "Starfall", 1); }

    static void Announce(const std::string& id, const std::string& chapter, int startDay)
    {
        // The fraction gives the start digits down to a ten-millionth of a second, so the tests
        // cover a start that falls on no whole second.
        Announce(id, chapter, DateTime(2025, 3, startDay).AddSeconds(0.1234567));
    }

    static void Announce(const std::string& id, const std::string& chapter, DateTime start)
    {
        const Json event = Json::Object({{"EventId", id},
                                         {"ChapterId", chapter},
                                         {"StartDate", start.ToIsoString()},
                                         {"Duration", 7},
                                         {"DifficultyLevel", 5},
                                         {"HeroesMinLevel", 4},
                                         {"HeroesMaxLevel", 8}});
        GameData::Tables().TimedEventData.Parse(event.Write());
        // Published after the table is filled, so that whoever hears it reads the new event.
        Bus::Publish(Events::EventDataUpdated{});
    }

    // Records a purchase of the bundle, which opens the event: the first test finds a party only
    // after this call.
    static void BuyUnlock() { GameData::Tables().IAPData.Data.at("heroesBundle")->TrackPurchase(); }
    // Looked up at each call, so it follows a change of event or of manager. It needs a current
    // event chapter with at least one mission.
    Missions::Mission& FirstMission() const { return *Manager().GetCurrentEventChapter()->Missions.front(); }
    int EnemyLevel() const { return FirstMission().UniqueEnemies.front().second->GetLevel(); }

    /// What the first mission's briefing lists.
    std::vector<std::string> ListedTitles() const { return Titles(*FirstMission().AggregatedRewardData); }
    /// What the first mission's briefing would list, built afresh, before or after its first win.
    std::vector<std::string> TitlesOf(bool won) const
    {
        // Built from the mission's data and the given flag, not from its state, which makes it an
        // independent measure for ListedTitles.
        const auto& data = *FirstMission().Data;
        return Titles(Missions::AggregatedMissionRewardsData(data.Rewards, data.FirstTimeRewards, won));
    }
    static std::vector<std::string> Titles(const Missions::AggregatedMissionRewardsData& rewards)
    {
        std::vector<std::string> titles;
        for (const auto& line : rewards.Rewards) {
            titles.push_back(line->GetTitle());
        }
        return titles;
    }

    void LogIn()
    {
        Manager().CleanUp();
        Manager().Init();
        LetTheAnnouncementShow();
    }
    /// The announcement of a first login waits for the login's popups.
    static void LetTheAnnouncementShow()
    {
        Bus::Publish(Events::LoginPopupsShown{});
        // No time passes, but the waiting announcement gets its turn after the message.
        Skip(0s);
    }

    /// Made anew by `OpenTheGameAgain`.
    static TimedEventsManager& Manager() { return TimedEventsManager::Instance(); }

    /// A new run of the game, whose manager knows only what was saved.
    static void OpenTheGameAgain()
    {
        Manager().CleanUp();
        // The new manager takes the shared place before Init, so whatever asks for the instance
        // during Init finds the new one.
        ProvideSingleton<TimedEventsManager>(std::make_unique<TimedEventsManager>());
        Manager().Init();
    }
};

TEST_F(TimedEventsTest, TheFirstLoginGreetsAndFixesTheDifficulty)
{
    // A reference to a list that goes on growing: greetings published later appear in it, so the
    // size at the end covers both logins.
    const auto& greetings = Record<Events::OnEventFirstLogin>();
    GiveHero("pim", 9);
    // Read before the login, while the enemies still have the level from the data.
    const int authored = EnemyLevel();
    LogIn();
    EXPECT_TRUE(Manager().IsEventActive());
    EXPECT_FALSE(Manager().EventParty);

    BuyUnlock();
    EXPECT_TRUE(Manager().EventParty);
    LetTheAnnouncementShow();
    // Enemies move by the gap between the difficulty and the mission's own level: in a mission of
    // level 5, say, they would gain 9 - 5 = 4. The 9 is pim's level, which HeroesMaxLevel, 8, does
    // not cap here.
    const int raised = authored + 9 - FirstMission().Data->GetLevelDifficulty();
    EXPECT_EQ(EnemyLevel(), raised);

    GiveHero("kitt", 1);
    LogIn();
    EXPECT_EQ(Manager().DifficultyLevel, 9);
    EXPECT_EQ(EnemyLevel(), raised);
    EXPECT_EQ(greetings.size(), 1U);
}

// The game closes at the first login before the login's popups are done, with the announcement still waiting for
// them; the next start announces the event, once, and keeps the difficulty that the first login fixed from the heroes
// that the player had then.
TEST_F(TimedEventsTest, AnAnnouncementThatNeverShowedComesAtTheNextStartWithTheDifficultyOfTheFirst)
{
    const auto& greetings = Record<Events::OnEventFirstLogin>();
    GiveHero("pim", 9);
    BuyUnlock();
    const int raised = EnemyLevel() + 9 - FirstMission().Data->GetLevelDifficulty();
    Manager().Init();
    Skip(0s);
    EXPECT_TRUE(greetings.empty());
    EXPECT_EQ(Manager().DifficultyLevel, 9);

    GiveHero("kitt", 21);
    // The count is a total: the first start brings the one greeting and the second adds none.
    // Kitt's level 21 would show in the difficulty if either start worked it out again.
    for (const std::size_t announced : {1U, 1U}) {
        OpenTheGameAgain();
        LetTheAnnouncementShow();
        EXPECT_EQ(greetings.size(), announced);
        EXPECT_EQ(Manager().DifficultyLevel, 9) << "fixed anew from the heroes of a later start";
        EXPECT_EQ(EnemyLevel(), raised);
    }
}

// So also after an event that began at the clock's first date, as a turn that began before it is handed out.
TEST_F(TimedEventsTest, TheNextEventLocksTheChapterAgain)
{
    BuyUnlock();
    const auto& changes = Record<Events::OnEventChanged>();
    for (const DateTime start : {DateTime(2025, 3, 1).AddSeconds(0.1234567), DateTime::MinValue()}) {
        SCOPED_TRACE(start.ToIsoString());
        Announce("first", "Starfall", start);
        LogIn();
        // If the two lists were equal, the comparisons below would hold whatever the briefing
        // showed.
        ASSERT_NE(TitlesOf(false), TitlesOf(true)) << "the mission has first-win rewards";
        EXPECT_EQ(ListedTitles(), TitlesOf(false));
        FirstMission().MarkAsCompleted();
        EXPECT_EQ(ListedTitles(), TitlesOf(true)) << "a win marked without a fight takes the first win's rewards away";
        // Another login within the same event keeps the win, so the reset below is the work of the
        // new event.
        LogIn();
        EXPECT_TRUE(FirstMission().IsCompleted());

        Announce("first", "Starfall", start);
        // Same chapter, new event id: the change takes back the win and empties the list of seen
        // events. The new id enters that list only when its announcement shows.
        Announce("second", "Starfall", start.AddDays(7));
        EXPECT_EQ(FirstMission().GetState(), Missions::Mission::State::Unlocked);
        EXPECT_EQ(ListedTitles(), TitlesOf(false)) << "the briefing lists the first win's rewards again, as a win pays";
        EXPECT_EQ(SaveData::Instance().ReadDataAsString("EventsSeen"), "[]");
        LetTheAnnouncementShow();
        EXPECT_EQ(SaveData::Instance().ReadDataAsString("EventsSeen"), R"(["second"])");
    }

    GameData::Tables().TimedEventData.Parse("");
    Bus::Publish(Events::EventDataUpdated{});
    EXPECT_FALSE(Manager().IsEventActive());
    // The first pass changes to "second", the next pass to "first" and to "second" again, and the
    // empty table ends the event: 1 + 2 + 1 = 4. Announcing the same event again adds nothing.
    EXPECT_EQ(changes.size(), 4U);
}

TEST_F(TimedEventsTest, ALockedEventAfterAStartedOneStartsWithTheIntroThatFollowsItsUnlock)
{
    Announce("open", "Chapter1", 1);
    LogIn();
    Announce("locked", "Starfall", 8);
    for (const auto& mission : Missions::MissionManager::Instance().Chapters.at("Chapter1")->Missions) {
        mission->MarkAsCompleted();
    }
    // Winning the missions is not enough to start the waiting event: the old entry stays until the
    // intro animation has finished, and the new one waits for the popups as well.
    EXPECT_EQ(SaveData::Instance().ReadDataAsString("EventsSeen"), R"(["open"])");
    Bus::Publish(Events::IntroAnimationFinished{});
    EXPECT_EQ(SaveData::Instance().ReadDataAsString("EventsSeen"), "[]");
    LetTheAnnouncementShow();
    EXPECT_EQ(SaveData::Instance().ReadDataAsString("EventsSeen"), R"(["locked"])");
}

TEST_F(TimedEventsTest, ThePartyKeepsItsEventHeroesAndRemembersThePlayers)
{
    for (const char* id : {"nyx", "pim", "kitt"}) {
        GiveHero(id);
    }
    const auto saved = [] { return SaveData::Instance().ReadDataAsString("EventParty"); };
    FirstMission().Data->PredefinedHeroes = {"nyx"};
    auto party = Manager().GetEventParty(nullptr);
    party->ClearHero("nyx");
    for (const char* id : {"nyx", "pim", "sefa", "kitt"}) {
        // Each hero asks for slot 0, which nyx holds, so pim and kitt move on to the next free
        // slots. Nyx is not entered twice, and sefa, whom the player does not own, is refused.
        party->AddToSlot(0, id);
    }
    EXPECT_EQ(saved(), R"(["nyx","pim","kitt",null,null])");
    EXPECT_TRUE(party->TryGetHero("nyx")->IsTemporaryEventHero());

    FirstMission().Data->PredefinedHeroes = {"nyx", "sefa"};
    party = Manager().GetEventParty(FirstMission().shared_from_this());
    // The second event hero takes slot 1 from pim, while kitt keeps slot 2. Clearing the party
    // then removes kitt but neither event hero.
    EXPECT_EQ(saved(), R"(["nyx","sefa","kitt",null,null])");
    party->ClearParty();
    EXPECT_EQ(saved(), R"(["nyx","sefa",null,null,null])");
}

TEST_F(TimedEventsTest, AnEventHeroNeedsThreeStarsAndJoinsWithinTheEventsLevels)
{
    // The granted level is that of the player's hero held within 4 to 8: 1 becomes 4, 6 stays and
    // 9 becomes 8. The last row has two stars, and -1 stands for no hero granted.
    for (const auto& [own, stars, granted] : {std::tuple{1, 3, 4}, {6, 3, 6}, {9, 3, 8}, {6, 2, -1}}) {
        // Removes the nyx of the row before, which would otherwise be found in the last row, and
        // leaves pim as the one hero to take a level from.
        SaveData::Instance().DataHero.clear();
        GiveHero("pim", own);
        const GameData::MissionRewardsData row{.RewardId = "nyx", .Type = GameData::RewardType::EventHero, .Count = 1};
        TimedEvents::EventHeroMissionReward(std::make_shared<GameData::MissionRewardsData>(row), true)
            .Apply({.StarCount = stars});
        const auto hero = SaveData::Instance().ReadDataHero("nyx");
        EXPECT_EQ(hero ? hero->GetLevel() : -1, granted);
    }
}

} // namespace
} // namespace Qel::Testing
