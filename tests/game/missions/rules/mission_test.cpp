/*
 * Checks a mission from its start to its result: costs, stars, rewards, unlocking, saving,
 * auto-wins, dungeon floors, goals and analytics. Most tests start missions through the manager,
 * set a result and compare the wallet and the mission states, which carry over from step to step
 * within a test. The expected numbers follow from the tables in the fixture, so a change there has
 * to be carried through here. Refused starts throw, and are matched by a part of their message.
 */
#include "campaign_test.h"
#include "foundation/random.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/base_enemy.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"

#include <set>

namespace Qel::Missions {
namespace {

using Combat::CombatManagerSpawner;
using CombatTypes = CombatManagerSpawner::CombatTypes;
using enum Currency::CurrencyType;
using testing::ElementsAre;

using MissionTest = CampaignTest;

TEST_F(MissionTest, ResultsOnlyRaiseTheStateAndFirstTimeRewardsComeOnce)
{
    struct Case {
        int Stars;
        State After;
        int Gems;
    };
    int food = Balance(Food);
    // The rows are played in turn on the same mission, so each starts from the state that the one
    // before left. Gems are a balance, not a gain: the 7 of the first win stay 7. Only the first
    // element names the type, from which the list takes its own.
    for (const auto& [stars, after, gems] : {Case{0, State::Failed, 0},
                                             {2, State::Completed2Stars, 7},
                                             {1, State::Completed2Stars, 7},
                                             {0, State::Completed2Stars, 7},
                                             {3, State::Completed3Stars, 7}}) {
        SCOPED_TRACE(stars);
        const int materials = Balance(Materials);
        Play("01_01", stars);
        EXPECT_EQ(Get("01_01").GetState(), after);
        // The fallback of 99 keeps a state that was not saved from passing for one that was.
        EXPECT_EQ(SaveData::Instance().ReadDataAsInt("mission_state_01_01", 99), static_cast<int>(after));
        EXPECT_EQ(Get("01_02").IsUnlocked(), after > State::Failed);
        // The expected balance is lowered in the same step, so it runs 90, 80, 70 and so on: a
        // defeat costs as much food as a win.
        EXPECT_EQ(Balance(Food), food -= 10);
        EXPECT_EQ(Balance(Premium), gems);
        // Just a rise is asked for, since fewer than three stars pay less than the full 30.
        EXPECT_EQ(Balance(Materials) > materials, stars > 0);
        EXPECT_FALSE(Manager().IsMissionInProgress());
        EXPECT_EQ(Get("01_01").MissionResult, 0);
    }
}

TEST_F(MissionTest, TheHardTwinHasItsOwnCostRewardsAndProgress)
{
    Play("h_01_01", 3);
    // The hard run costs 25 of the 100 food and pays 30 * 2 = 60 materials.
    EXPECT_EQ(Balance(Food), 75);
    EXPECT_EQ(Balance(Materials), 60);
    EXPECT_TRUE(Get("h_01_02").IsUnlocked());
    EXPECT_FALSE(Get("01_02").IsUnlocked());
    EXPECT_EQ(GetChapter("One").GetStarCount(), 0);
    EXPECT_EQ(GetChapter("One").GetAlternativeChapter()->GetStarCount(), 3);
    // Hard missions are not found by this lookup, though the count below includes them.
    EXPECT_EQ(Manager().GetChapterByMissionID("h_01_01"), nullptr);
    EXPECT_EQ(Manager().GetCompletedMissionsCount(), 1);
}

TEST_F(MissionTest, StartingLeavesForTheRightKindOfFight)
{
    Manager().StartMission("01_01");
    EXPECT_EQ(CombatManagerSpawner::ActiveCombatType(), CombatTypes::Mission);
    EXPECT_EQ(SceneTracker::Instance().ActiveScene, SceneTracker::Scene::CombatScene);
    EXPECT_TRUE(Manager().MissionStartedFlag);

    // Starting another mission takes the place of the one in progress, which is then no longer
    // running.
    Manager().StartMission("fair_1");
    EXPECT_EQ(CombatManagerSpawner::ActiveCombatType(), CombatTypes::TimedEvent);
    EXPECT_EQ(Manager().LastChapterId, "Fair");
    EXPECT_FALSE(Get("01_01").IsInProgress());
}

TEST_F(MissionTest, ARefusedStartCostsNothingAndLeavesNoMissionToComplete)
{
    const auto refusal = [](const char* reason) {
        return testing::ThrowsMessage<std::logic_error>(testing::HasSubstr(reason));
    };
    // The powers are equal and of no matter here, as the call is refused before they could count.
    const auto autoWin = [] { Manager().StartAutoWinMission("01_01", 1, 1); };
    Wallet().SetCurrency(Food, 9);
    EXPECT_THAT([] { Manager().StartMission("01_02"); }, refusal("not unlocked"));
    EXPECT_THAT([] { Manager().StartMission("01_01"); }, refusal("Insufficient food"));
    EXPECT_THAT(autoWin, refusal("at 3 stars"));
    // Marks three stars without paying the first win's gems. The auto-win therefore passes the
    // star check and then fails on its cost of 2 gems.
    Get("01_01").MarkAsCompleted();
    EXPECT_THAT(autoWin, refusal("Insufficient premium"));

    EXPECT_EQ(Balance(Food), 9);
    EXPECT_FALSE(Manager().MissionStartedFlag);
    EXPECT_THAT([] { Manager().CompleteMission(3); }, refusal("No active mission"));
    EXPECT_THAT([] { Get("01_01").Complete(3, false); }, refusal("not been started"));
    // Marking 01_01 as won has opened 01_02, which has no food cost and so starts with 9 food
    // left.
    Manager().StartMission("01_02");
    EXPECT_THAT([] { Get("01_02").Start(true, true); }, refusal("already in progress"));
}

TEST_F(MissionTest, AnAutoWinCostsGemsAndPaysWhenItIsFinished)
{
    Play("01_01", 3);
    // The ratio of 200 to 100 is worth three stars. The start takes 2 of the 7 gems and no food,
    // and the materials are still those of the fight.
    const auto outcome = Manager().StartAutoWinMission("01_01", 200, 100);
    EXPECT_EQ(Balance(Premium), 5);
    EXPECT_EQ(Balance(Food), 90);
    EXPECT_EQ(Balance(Materials), 30);

    Manager().FinishAutoWinMission(outcome);
    // Finishing the same outcome a second time pays nothing: 30 + 30 = 60, not 90.
    Manager().FinishAutoWinMission(outcome);
    EXPECT_EQ(Balance(Materials), 60);
    EXPECT_FALSE(Manager().IsMissionInProgress());
}

TEST(AutoWin, StarsFollowThePowerRatio)
{
    constexpr float Thresholds[] = {1, 1.5f, 2};
    // Thresholds are inclusive: 150 / 100 reaches 1.5 and gives two stars, 199 / 100 falls short
    // of 2. A ratio of 0.8 still gives one star, and enemies without power give three, even
    // against a team of 0.
    constexpr int Cases[][3] = {{80, 100, 1},  {120, 100, 1}, {150, 100, 2}, {199, 100, 2},
                                {200, 100, 3}, {5, 0, 3},     {0, 0, 3}};
    for (const auto& [team, enemies, stars] : Cases) {
        EXPECT_EQ(MissionManager::AutoWinConfiguration(team, enemies, Thresholds).StarCount, stars) << team;
    }
}

TEST_F(MissionTest, RewardsThatDoNotFitComeByMail)
{
    auto& mailbox = MailSystem::MailManager::Instance();
    mailbox.Init();
    const auto mailBefore = mailbox.CurrentMail.size();
    // 990 + 30 goes over the storage of 1000. The whole reward then goes by mail, the gems too,
    // although they alone would have fitted.
    Wallet().SetCurrency(Materials, 990);
    Play("01_01", 3);
    EXPECT_EQ(Balance(Materials), 990);
    EXPECT_EQ(Balance(Premium), 0);
    EXPECT_TRUE(Get("01_01").IsCompleted());
    ASSERT_EQ(mailbox.CurrentMail.size(), mailBefore + 1);
    EXPECT_EQ(Local->Events.Find("EndProgression").at(0)["earned"].Write(), R"({"Stars":3})");

    // Makes room first, so that reading the mail can pay. The second reading must not pay again.
    Wallet().SetCurrency(Materials, 0);
    const auto mail = mailbox.CurrentMail.back();
    mail->MarkAsRead();
    mail->MarkAsRead();
    EXPECT_EQ(Balance(Materials), 30);
    EXPECT_EQ(Balance(Premium), 7);
}

TEST_F(MissionTest, AChestNeedsNoStartButMustBeUnlocked)
{
    // A locked chest is passed over without a throw, unlike an ordinary mission that was never
    // started.
    Get("01_03").Complete(3, false);
    EXPECT_EQ(Balance(Trophies), 0);

    WinAll({"01_01"});
    // A defeat opens neither the chest nor the chapters feature; a single star is enough for both.
    Play("01_02", 0);
    EXPECT_FALSE(FeatureLockManager::Instance().IsFeatureUnlocked(UserData::LockedFeature::Chapters));
    Play("01_02", 1);
    EXPECT_TRUE(FeatureLockManager::Instance().IsFeatureUnlocked(UserData::LockedFeature::Chapters));
    Get("01_03").Complete(3, false);
    EXPECT_EQ(Balance(Trophies), 3);
}

TEST_F(MissionTest, OnePredecessorAndEveryPrerequisiteUnlock)
{
    WinAll({"fork_b"});
    // One fork is enough as a predecessor, but the prerequisite 01_01 is still missing.
    EXPECT_FALSE(Get("join").IsUnlocked());

    std::vector<std::string> heard;
    // Subscribed after the win of fork_b, so that only the messages of the next win are collected.
    Bus::Subscribe<Events::MissionStateUpdated>(*this, [&](const auto& m) { heard.push_back(m.Mission->GetId()); });
    Bus::Subscribe<Events::ChapterUpdated>(*this, [&](const auto& m) { heard.push_back(m.Chapter->Data->Id); });
    WinAll({"01_01"});
    EXPECT_TRUE(Get("join").IsUnlocked());
    // The missions that the win unlocks are told before the mission that was won, and each comes
    // after its chapter.
    EXPECT_THAT(heard, ElementsAre("One", "01_02", "Side", "join", "One", "01_01"));
}

TEST_F(MissionTest, StoryAndEventStatesOutliveAReloadAndDungeonFloorsDoNot)
{
    WinAll({"01_01", "fair_1", "floor"});
    Play("fair_2", 2);
    // Held weakly, to show that the clean-up really frees the old missions and the states below
    // come from the save.
    const std::weak_ptr<Mission> old = Manager().GetMissionById("01_01");
    MissionManager::CleanUp();
    EXPECT_TRUE(old.expired());

    // Listeners may ask the manager while it is being built.
    Bus::Subscribe<Events::ChapterUpdated>(*this, [] { EXPECT_EQ(Manager().Chapters.size(), 5u); });
    // This call builds the manager anew, and the listener above already has to find the five
    // chapters. Hard twins are not among them.
    EXPECT_EQ(Get("01_01").GetState(), State::Completed3Stars);
    EXPECT_EQ(Get("01_02").GetState(), State::Unlocked);
    EXPECT_EQ(Get("fair_2").GetState(), State::Completed2Stars);
    EXPECT_EQ(Get("floor").GetState(), State::Unlocked);
}

TEST_F(MissionTest, EnemiesAreCountedOnceAndWavesAverageTheirGroups)
{
    Mission& floor = Get("floor");
    std::vector<std::string> enemies;
    for (const auto& [entry, enemy] : floor.UniqueEnemies) {
        enemies.push_back(fmt::format("{}{}x{}", enemy->Id, enemy->GetLevel(), enemy->AmountInMission));
    }
    // The rat of level 1 stands in two waves and is counted once. The third bat has an extra mark
    // in its entry and so stays apart from the other two.
    EXPECT_THAT(enemies, ElementsAre("rat0x1", "rat1x1", "rat2x1", "bat0x2", "bat0x1"));
    // 100.5 and 101.5 both go to the even neighbour.
    EXPECT_EQ(floor.EnemyPower, 100 + 102 + 30);
    EXPECT_EQ(Manager().GetMissionWithEnemy("bat").get(), &floor);

    floor.ChangeAddedEnemyLevel(2, 3);
    // Two levels are added up to a limit of 3: the first rat goes from 0 to 2, the third from 2 to
    // 3 instead of 4.
    EXPECT_EQ(floor.UniqueEnemies[0].second->GetLevel(), 2);
    EXPECT_EQ(floor.UniqueEnemies[2].second->GetLevel(), 3);
}

TEST_F(MissionTest, ASeedGivesTheSameFloorAndDisturbsNoOtherDraw)
{
    // Prepares the floor and returns the levels of the first enemy in its first two waves. Wave
    // one draws level 0 or 1 and wave two level 1 or 2, which makes 2 * 2 = 4 possible floors.
    const auto draw = [](int seed) {
        Manager().PrepareDungeonMission("floor", seed);
        const EnemyWaveSetup& waves = Get("floor").CurrentAttempt->WaveSetup;
        return std::pair(waves.GetWave(0).GetEnemies().at(0).Level, waves.GetWave(1).GetEnemies().at(0).Level);
    };
    // Builds the manager before the shared generator's state is taken, so that nothing drawn while
    // building could count.
    Manager();
    const auto before = Random::Shared().GetState();
    std::set<std::pair<int, int>> floors;
    for (int seed = 0; seed < 40; ++seed) {
        EXPECT_EQ(draw(seed), draw(seed));
        floors.insert(draw(seed));
    }
    EXPECT_EQ(floors.size(), 4u);
    EXPECT_EQ(Random::Shared().GetState(), before);

    const auto prepared = Get("floor").CurrentAttempt;
    Manager().StartDungeonMission("floor");
    // The start keeps the prepared attempt instead of drawing a new one, so the player meets the
    // floor that was prepared. The floor counts as failed from its start on.
    EXPECT_EQ(Get("floor").CurrentAttempt, prepared);
    EXPECT_TRUE(Get("floor").IsFailed());
    EXPECT_EQ(CombatManagerSpawner::ActiveCombatType(), CombatTypes::Dungeon);
}

TEST_F(MissionTest, GoalsHearOfWinsStarsAndChapters)
{
    struct Case {
        const char* Condition;
        const char* Target;
        int Progress;
    };
    // Six wins with three stars and the replay with two make 7 wins and 6 * 3 + 2 = 20 stars. The
    // weaker replay takes nothing from the 9 stars of One. The total of 15 is 9 and two hard
    // missions at 3, without the event's.
    constexpr Case Cases[] = {{"MissionWins", "", 7},
                              {"StarsGained", "", 20},
                              {"MissionsReplayed", "", 1},
                              {"MaxStarMissions", "", 6},
                              {"ChapterCompleted", "One", 1},
                              {"HardModeChaptersCompleted", "Two", 1},
                              {"GetAllStarsInChapter", "One", 9},
                              {"GetAllStarsInHardChapter", "One", 3},
                              {"GetAllStars", "", 15}};
    Json goals = Json::Object();
    for (const Case& goal : Cases) {
        goals.Set(goal.Condition, Json::Object({{"Type", "Main"},
                                                {"ConditionType", goal.Condition},
                                                {"ConditionTarget", goal.Target},
                                                {"ConditionMinValue", 50},
                                                {"ConditionMaxValue", 50}}));
    }
    Table("goals", goals.Write());
    GoalsManager::Instance().Init();

    // A defeat counts towards nothing, and the win after it is a first win, not a replay.
    Play("01_01", 0);
    WinAll({"01_01", "01_02", "01_03", "h_01_01", "h_02_01", "fair_1"});
    Play("01_03", 2);
    for (const Case& goal : Cases) {
        EXPECT_EQ(GoalsManager::Instance().TryGetActiveGoal(goal.Condition)->CurrentValue, goal.Progress)
            << goal.Condition;
    }
}

TEST_F(MissionTest, AnalyticsSeeTheMissionAsItWasBeforeTheResult)
{
    Manager().StartMission("01_01");
    Get("01_01").RanAway = true;
    Manager().CompleteMission(0);

    Manager().StartMission("01_01");
    Get("01_01").WavesCleared = 2;
    Get("01_01").ExtraReward = true;
    // Moves the server's clock while the mission runs; the 41.9 seconds are reported as 41.
    PlayfabManager::Instance().ServerTime += TimeSpan::FromSeconds(41.9);
    Manager().CompleteMission(3);

    const auto results = Local->Events.Find("mission_completed");
    EXPECT_EQ(results.at(0)["result"].AsString(), "run_away");
    // The win is reported with the mission not yet completed and no missions finished, so the
    // event has to be filled in before the result is applied.
    EXPECT_EQ(results.at(1).Write(), R"({"mission_id":"01_01","result":"victory","was_completed":0,)"
                                     R"("missions_finished":0,"healing_heroes":0,"stage":2,"extra_reward":1})");
    EXPECT_EQ(Local->Events.Find("StartProgression").at(0)["spent"].Write(), R"({"Food":10})");
    EXPECT_EQ(Local->Events.Find("EndProgression").at(1)["seconds"].AsInt(), 41);
    EXPECT_EQ(Local->Events.Find("LevelUp").at(0)["level"].AsInt(), 1);
    // The flag belongs to one attempt and must not carry over to the next.
    EXPECT_FALSE(Get("01_01").ExtraReward);
}

} // namespace
} // namespace Qel::Missions
