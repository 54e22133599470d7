/*
 * Tests the goals manager with small tables of goals that each test writes itself: how goals are
 * drawn, advanced, claimed and saved. A test adds records, calls Load to start the manager on
 * them, and then reports progress or moves the clock. Load serves as the first start and as every
 * later restart, and a record added after it counts only from the next one. Progress arrives in
 * two ways, through reports while the manager runs and by catching up at Load with what the player
 * has already done.
 */
#include "foundation/json_convert.h"
#include "game/events/liveops_events.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "liveops_test.h"

#include <set>

namespace Qel::Testing {
namespace {

using enum GameData::GoalConditionType;

class GoalsTest : public LiveOpsTest {
protected:
    GoalsTest()
    {
        // The set joins a reward that needs storage with one that does not, so that a full storage
        // splits them.
        Table("goal_rewards", R"([{"SetId": "pay", "Type": "Resources", "RewardId": "Food", "Count": 40},
                                  {"SetId": "pay", "Type": "Experience", "RewardId": "Experience", "Count": 7}])");
    }

    /// Adds a record whose target is exactly `amount`, unless the further members say otherwise.
    void Add(const std::string& id, std::string_view type, GameData::GoalConditionType condition, int amount,
             std::string_view more = "{}")
    {
        // Equal bounds leave nothing to roll. The further members are set last and replace these:
        // an amount of 15 with a ConditionMaxValue of 25 gives a range from 15 to 25.
        Json record = Json::Object({{"Type", std::string(type)},
                                    {"ConditionType", static_cast<int>(condition)},
                                    {"ConditionMinValue", amount},
                                    {"ConditionMaxValue", amount}});
        const Json members = Json::Parse(more);
        for (const auto& [name, value] : members.Members()) {
            record.Set(name, value);
        }
        Records.Set(id, record);
    }

    /// As at a start of the game: the goals come back from their saved record.
    void Load()
    {
        // The table has to be in place before Init. The manager's data goes to text and back, so
        // only what the saved record holds survives. That replaces the active goals, so a
        // reference from Get must be fetched again after a Load.
        Table("goals", Records.Write());
        Manager.GoalsData = ParseJson<Goals::GoalsManagerSavedData>(WriteJson(Manager.GoalsData));
        Manager.Init();
    }

    // Throws for a goal that is not active, so a missing one fails the test with its id instead of
    // being read through null.
    Goals::Goal& Get(std::string_view id) const
    {
        const auto goal = Manager.TryGetActiveGoal(id);
        return goal ? *goal : throw std::out_of_range(std::string(id));
    }

    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& goal : Manager.GoalsData.ActiveGoals) {
            ids.push_back(goal->Id);
        }
        return ids;
    }

    GoalsManager& Manager = GoalsManager::Instance();
    Json Records = Json::Object();
};

TEST_F(GoalsTest, ADayHasThePredefinedGoalsOnceAndThenOneOfEachCategory)
{
    Add("a1", "Daily", MissionWins, 1, R"({"Category": 1})");
    Add("a2", "Daily", MissionWins, 1, R"({"Category": 1})");
    Add("b", "Daily", MissionWins, 1, R"({"Category": 2})");
    Add("locked", "Daily", MissionWins, 1, R"({"Category": 3, "PlayerLevelRequired": 1})");
    Add("first", "DailyPredefined", MissionWins, 1);
    Add("second", "DailyPredefined", MissionWins, 1);
    Add("all", "Daily", CompleteAll, 1);
    Load();
    // a1 and a2 share a category, so only one of them is drawn, beside b. The order of the two
    // draws is left open, hence the same matcher twice. The goal that asks for player level 1
    // stays out.
    const auto drawn = testing::AnyOf("a1", "a2", "b");
    EXPECT_THAT(Ids(), ElementsAre("all", "first", "second", drawn, drawn));
    EXPECT_FALSE(Manager.HasAnyGoalClaimed());

    // One win completes the two predefined goals and the two drawn ones, so the goal about
    // completing all stands at 4.
    Manager.IterateGoalProgress(MissionWins, 1);
    EXPECT_EQ(Get("all").CurrentValue, 4);
    Manager.ClaimGoalById("first");
    EXPECT_TRUE(Get("first").IsClaimed);

    // The next day brings no predefined goals, only the draw and the goal about completing all.
    Manager.RefreshDailies();
    EXPECT_THAT(Ids(), testing::UnorderedElementsAre("all", testing::AnyOf("a1", "a2"), "b"));
    EXPECT_FALSE(Manager.HasNewGoals());
}

TEST_F(GoalsTest, DailiesRollOverOnServerTimeAcrossRestarts)
{
    // Until the goals' chapter is over, the dailies wait.
    Onboarding::TutorialManager::Instance().CompletedChapters = {"Goals"};
    Add("wins", "Daily", MissionWins, 5);
    Load();
    const auto& rolls = Record<Events::OnDailyGoalsRefreshed>();
    Manager.IterateGoalProgress(MissionWins, 2);

    // An hour before the day ends, progress survives a restart. The next hour passes while the
    // manager runs, which rolls the day once and sets the goal back to 0.
    Skip(23h);
    Load();
    EXPECT_EQ(Get("wins").CurrentValue, 2);
    EXPECT_EQ(Manager.GetDailiesTimeLeft(), 3600);
    Skip(1h);
    EXPECT_EQ(rolls.size(), 1U);
    EXPECT_EQ(Get("wins").CurrentValue, 0);

    // After CleanUp the manager no longer rolls the day, so 30 hours pass without an event. The
    // next start makes up for them with a single roll.
    Manager.CleanUp();
    Skip(30h);
    EXPECT_EQ(rolls.size(), 1U);
    Load();
    EXPECT_EQ(rolls.size(), 2U);
}

TEST_F(GoalsTest, ReportsReachOnlyTheGoalsThatTheyAreAbout)
{
    Add("any", "Main", EnemyKilled, 9);
    Add("hexer", "Main", EnemyKilled, 9, R"({"ConditionTarget": "hexer"})");
    Add("farm", "Main", BuildingUpgradeSpecific, 9, R"({"ConditionTarget": "farm_1"})");
    Add("party", "Main", HeroesInParty, 4);
    Load();

    Manager.IterateGoalProgress(EnemyKilled, 1, "cairn");
    Manager.IterateGoalProgress(EnemyKilled, 2, "hexer");
    // farm_3 counts for the goal about farm_1: the building has to match, not the number after it.
    // The other two names add nothing, so the goal ends at 1.
    for (const char* building : {"farm_3", "lumber_yard_1", "unknown"}) {
        Manager.IterateGoalProgress(BuildingUpgradeSpecific, 1, building);
    }
    // A goal without a target takes both reports, 1 + 2, while the one about the hexer takes only
    // the 2.
    EXPECT_EQ(Get("any").CurrentValue, 3);
    EXPECT_EQ(Get("hexer").CurrentValue, 2);
    EXPECT_EQ(Get("farm").CurrentValue, 1);

    // The target is 4. Until it is met, the value follows the reports down as well as up. A report
    // of 5 shows as 4, and after that a report of 2 takes nothing back.
    for (const auto& [reported, shown] : {std::pair{3, 3}, {1, 1}, {5, 4}, {2, 4}}) {
        Manager.SetGoalProgress(HeroesInParty, reported);
        EXPECT_EQ(Get("party").GetCurrentValue(), shown);
    }
}

// A clock set back a day shows a day already played, which counts for nothing.
TEST_F(GoalsTest, DaysPlayedIsAStreakOfDates)
{
    Add("days", "Main", DaysPlayed, 9);
    // The clock starts at 10:00 on 3 March. Gaps of 0 and 2 hours stay on that date, 13 more reach
    // 01:00 on the 4th, and 46 reach 23:00 on the 5th, a streak of 3. The next 26 hours miss the
    // 6th, so it is 1 again. Going back to the 6th and forward to the 7th adds nothing, and the
    // 8th makes 2.
    for (const auto& [gap, streak] :
         {std::pair{0h, 1}, {2h, 1}, {13h, 2}, {46h, 3}, {26h, 1}, {-24h, 1}, {24h, 1}, {24h, 2}}) {
        Skip(gap);
        Load();
        EXPECT_EQ(Get("days").GetCurrentValue(), streak) << gap.count();
    }
}

TEST_F(GoalsTest, TargetsAreRolledByCondition)
{
    GiveHero("pim");
    Add("owned", "Main", HeroesOwned, 2, R"({"ConditionTarget": "kitt"})");
    Add("nowhere", "PlayerProfileUnlockable", GetAllStarsInChapter, 5, R"({"ConditionTarget": "unknown"})");
    Add("every", "Main", AllLiftime, 9);
    Add("kills", "Daily", EnemiesKilled, 15, R"({"ConditionMaxValue": 25, "Category": 1})");
    Add("food", "Daily", FoodGained, 500, R"({"ConditionMaxValue": 750, "Category": 2})");
    Add("hero", "Daily", HeroEnemiesKilled, 1, R"({"ConditionMaxValue": 3, "Category": 3})");
    // Joins before Load, so the 1 checked below comes from catching up. Pim is owned as well but
    // does not count, as the goal is about kitt.
    GiveHero("kitt");
    Load();
    EXPECT_EQ(Get("owned").CurrentValue, 1);
    // The amount of 9 in the record is not used. The target is 1, for the one other goal of type
    // Main.
    EXPECT_EQ(Get("every").GoalValue, 1);
    EXPECT_TRUE(Manager.HasNewProfileUnlockables());
    EXPECT_FALSE(Manager.HasNewGoals());

    std::set<int> amounts;
    std::set<std::string> heroes;
    for (int day = 0; day < 40; ++day) {
        // The kills target is the middle of 15 and 25 each day. The food target climbs by 100 a
        // day and stops at its maximum: 500, 600, 700, then 750.
        EXPECT_EQ(Get("kills").GoalValue, 20);
        EXPECT_EQ(Get("food").GoalValue, std::min(500 + 100 * day, 750));
        amounts.insert(Get("hero").GoalValue);
        heroes.insert(Get("hero").GetConditionTarget());
        Manager.ClaimGoalById("food");
        Manager.RefreshDailies();
    }
    // The hero goal is the one that is drawn at random. If its three amounts are equally likely,
    // the chance that forty days miss one of them is below one in a million.
    EXPECT_THAT(amounts, ElementsAre(1, 2, 3));
    EXPECT_THAT(heroes, ElementsAre("kitt", "pim"));
}

TEST_F(GoalsTest, GoalsAboutTheCampaignCatchUpAtLoad)
{
    Add("done", "Main", ChapterCompleted, 1, R"({"ConditionTarget": "Chapter1"})");
    // The star goals give 0 as their amount because the target comes from the campaign. For a
    // chapter it is three stars a mission, so ten missions would make 30.
    Add("stars", "Main", GetAllStarsInChapter, 0, R"({"ConditionTarget": "Chapter1"})");
    Add("hard", "Main", GetAllStarsInHardChapter, 0, R"({"ConditionTarget": "Chapter1"})");
    Add("story", "Main", GetAllStars, 0);
    Add("modes", "Main", HardModeChaptersCompleted, 2);
    const auto chapter = Missions::MissionManager::Instance().Chapters.at("Chapter1");
    const int stars = 3 * static_cast<int>(chapter->Missions.size());
    // Completed before Load, so the goals can learn of it only by catching up.
    for (const auto& mission : chapter->Missions) {
        mission->MarkAsCompleted();
    }
    Load();
    EXPECT_TRUE(Get("done").IsCompleted());
    EXPECT_TRUE(Get("stars").IsCompleted());
    EXPECT_EQ(Get("hard").GoalValue, stars);
    EXPECT_EQ(Get("hard").CurrentValue, 0);

    // The alternative chapter is the one that the hard goals count. Its stars complete the hard
    // goal and double the story total, while the last goal counts chapters, so it gets 1 of its 2.
    for (const auto& mission : chapter->GetAlternativeChapter()->Missions) {
        mission->MarkAsCompleted();
    }
    Load();
    EXPECT_TRUE(Get("hard").IsCompleted());
    EXPECT_EQ(Get("story").CurrentValue, 2 * stars);
    EXPECT_EQ(Get("modes").CurrentValue, 1);
}

TEST_F(GoalsTest, ALifetimeGoalPaysOnceAndNeverComesBack)
{
    SetFoodStorage(1000);
    Add("wins", "Main", MissionWins, 1, R"({"RewardIds": "pay"})");
    Add("food", "Main", FoodGained, 40);
    Add("every", "Main", AllLiftime, 0);
    Load();
    Manager.IterateGoalProgress(MissionWins, 1);
    EXPECT_EQ(Get("every").CurrentValue, 1);

    int updates = 0;
    Goals::Goal& goal = Get("wins");
    // Claims again from inside the update that the first claim sends. The goal has to count as
    // claimed before it sends that update, or the calls would repeat and pay the reward more than
    // once.
    goal.OnGoalUpdated.Subscribe(*this, [&] {
        ++updates;
        goal.ClaimGoal();
    });
    goal.ClaimGoal();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Balance(CurrencyType::Food), 40);
    EXPECT_EQ(PlayerLevelManager::Instance().GetExperience(), 7);
    EXPECT_EQ(Local->Events.Find("goal_claimed").at(0).Write(),
              R"({"goal_type":"lifetime","goal_id":"wins","missions_finished":0})");

    // The claimed goal is no longer active after a restart, but its id is remembered, so it still
    // answers as claimed and completed.
    Load();
    EXPECT_THAT(Ids(), ElementsAre("food", "every"));
    EXPECT_TRUE(Manager.IsGoalClaimed("wins"));
    EXPECT_TRUE(Manager.IsGoalCompleted("wins"));
}

TEST_F(GoalsTest, WithFullStorageOnlyTheExperienceIsGrantedAndTheRestIsMailed)
{
    // One short of the 40 food in the set. Nothing is paid in part: the balance stays at 0 and the
    // whole 40 goes to the mail. The amount of 0 below lets the goal be claimed without any
    // report.
    SetFoodStorage(39);
    Add("wins", "Main", MissionWins, 0, R"({"RewardIds": "pay"})");
    Load();
    Manager.ClaimGoalById("wins");
    EXPECT_EQ(Balance(CurrencyType::Food), 0);
    EXPECT_EQ(PlayerLevelManager::Instance().GetExperience(), 7);

    SetFoodStorage(1000);
    // The mail carries only the food. If it held the whole set, the experience would rise from 7
    // to 14.
    ClaimTheOnlyMail("mail.goalheader");
    EXPECT_EQ(Balance(CurrencyType::Food), 40);
    EXPECT_EQ(PlayerLevelManager::Instance().GetExperience(), 7);
}

TEST_F(GoalsTest, TheTutorialAlwaysGetsADailyToClaim)
{
    Add("all", "Daily", CompleteAll, 4);
    Add("first", "DailyPredefined", MissionWins, 3);
    Add("second", "DailyPredefined", StarsGained, 3);
    Load();
    // The second call finds a goal already waiting to be claimed and completes no other, so only
    // one is counted. Once that one is claimed nothing waits, and the third call makes the second
    // goal ready.
    Manager.ForceDailyGoalReadyToClaim();
    Manager.ForceDailyGoalReadyToClaim();
    EXPECT_EQ(Get("all").CurrentValue, 1);

    Manager.ClaimGoalById("first");
    Manager.ForceDailyGoalReadyToClaim();
    EXPECT_TRUE(Get("second").ShouldShowNotification());
}

TEST_F(GoalsTest, TheRecordReadsOldNamesDropsUnknownGoalsAndLeavesDefaultsOut)
{
    Add("old", "Main", EnemyKilled, 1);
    Add("new", "Main", MissionWins, 2);
    // The long names CurrentValue, GoalValue and RolledTarget are read here and written back as
    // CV, GV and T. The table has no record for "gone" or "lost", so both are dropped.
    SaveData::Instance().Load({{"GoalsData", R"({"GoalsCompleted": {"x": 2}, "DailiesStartTime": null, "ActiveGoals": [
        {"Id": "gone"}, {"Id": "lost"}, {"Id": "old", "CurrentValue": 3, "GoalValue": 8, "RolledTarget": "cairn",
        "CurrentValues": null, "IsClaimed": false}]})"}});
    // Reported before Load has started the manager on the saved goals, so it must count for
    // nothing: the value stays at 3 and does not become 4.
    Manager.IterateGoalProgress(EnemyKilled, 1, "cairn");
    Load();
    // The old goal keeps its saved target of 8, not the 1 from its record. Defaults such as an
    // unclaimed state or a progress of 0 are not written, and the null start time has become the
    // present server time.
    EXPECT_EQ(SaveData::Instance().GenerateDataForUploading().at("GoalsData"),
              R"({"GoalsCompleted":{"x":2},"DailiesStartTime":"2025-03-03T10:00:00Z",)"
              R"("ActiveGoals":[{"CV":3,"GV":8,"T":"cairn","Id":"old"},{"GV":2,"Id":"new"}]})");
}

} // namespace
} // namespace Qel::Testing
