/*
 * Checks how experience turns into levels and rewards, what a player's public record holds and how
 * it is read back, and which leaderboard places are kept. The level tests work on
 * PlayerLevelManager directly. The profile tests log in to a local backend, put a record there and
 * fetch it into a profile of their own. Backend answers need frames to arrive, so Skip(0s) runs
 * before their results are checked.
 */
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/gamedata/building_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/friends/friend_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"
#include "liveops_test.h"

namespace Qel::Testing {
namespace {

using Player::PlayerProfile;

class PlayerLevelTest : public LiveOpsTest {
protected:
    PlayerLevelManager& Manager = PlayerLevelManager::Instance();
};

TEST_F(PlayerLevelTest, ALevelIsReachedAtItsRequirementAndKeptAcrossARestart)
{
    Manager.AddExperience(99);
    EXPECT_EQ(Manager.GetLevel(), 0);
    Manager.AddExperience(1);
    EXPECT_EQ(Manager.GetLevel(), 1);
    Manager.AddExperience(50);

    // A second Init stands for the restart. The 150 points lie 50 into the span from 100 to 300,
    // which gives 50 / 200 = 0.25, and the balance of 1 shows that the first reward was not paid
    // again.
    Manager.Init();
    EXPECT_EQ(Manager.LevelProgressPercent(), 0.25f);
    EXPECT_EQ(Balance(CurrencyType::Premium), 1);
    // A level already reached needs 0 more, not a negative amount. Level 3 needs 600 in total, so
    // 450 are left.
    EXPECT_EQ(Manager.GetExperienceRequiredToReachLevel(1), 0);
    EXPECT_EQ(Manager.GetExperienceRequiredToReachLevel(3), 450);

    // The table ends at level 4, so 99 asks for a level beyond it. The answer must still be enough
    // to reach the last one.
    Manager.AddExperience(Manager.GetExperienceRequiredToReachLevel(99));
    EXPECT_TRUE(Manager.IsLevelMaxed());
    EXPECT_EQ(Manager.LevelProgressPercent(), 1);
}

TEST_F(PlayerLevelTest, EveryLevelPassedPaysOnceEvenWhenItsRewardPassesAnother)
{
    // The 300 points pass levels 1 and 2. The reward for level 2 adds 300 more, and the 600 reach
    // level 3. The premium currency is then 1 + 10 + 100 = 111.
    Manager.AddExperience(300);
    EXPECT_EQ(Manager.GetLevel(), 3);
    EXPECT_EQ(Balance(CurrencyType::Premium), 111);
    // The save key names the level but holds the total experience.
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("player_level"), 600);
}

TEST_F(PlayerLevelTest, AnOldSaveGetsWhatItsProgressHadEarnedOnce)
{
    // With no rewards and the next level at 1000000, no level reward can add to the sum under
    // test.
    Table("player_level", R"([{"Experience": 0}, {"Experience": 1000000}])");
    Table("defaultBuildings", R"({"a": "farm_0", "b": "lumber_yard_0"})");
    Table("goal_rewards", R"([{"SetId": "pay", "Type": "Experience", "RewardId": "Experience", "Count": 7}])");
    Table("goals", R"({"wins": {"Type": "Daily", "RewardIds": "pay"}})");
    // Three completions of "wins" at 7 points each make the 21 below. "gone" is not in the goals
    // table and must add nothing.
    GoalsManager::Instance().GoalsData.GoalsCompleted = {{"wins", 3}, {"gone", 1}};
    int expected = 21;

    // Slot a holds just its default building and earns nothing. Slot b began at lumber_yard_0, so
    // it earns for levels 1 and 2. Slot c has no default, so its farm_0 counts in full. The list
    // of ids below follows from this.
    for (const auto& [slot, id] : {std::pair{"a", "farm_0"}, {"b", "lumber_yard_2"}, {"c", "farm_0"}}) {
        BuildingManager::Instance().CreateAndWriteToSaveData(slot, id);
    }
    for (const char* id : {"lumber_yard_1", "lumber_yard_2", "farm_0"}) {
        expected += GameData::Tables().BuildingData.Data.at(id)->ExperienceAwarded;
    }
    const auto chapter = Missions::MissionManager::Instance().Chapters.at("Chapter1");
    // A chapter and its alternative keep separate progress, so the first mission is completed in
    // both and both amounts are added.
    for (const auto& mode : {chapter, chapter->GetAlternativeChapter()}) {
        EXPECT_EQ(Manager.GetExpEarnedInChapter(*mode), 0);
        mode->Missions.front()->MarkAsCompleted();
        EXPECT_GT(Manager.GetExpEarnedInChapter(*mode), 0);
        expected += Manager.GetExpEarnedInChapter(*mode);
    }

    Manager.Init();
    Manager.AddExperienceForOldSaves();
    // The second call must add nothing, or the total would exceed the expected sum.
    Manager.AddExperienceForOldSaves();
    EXPECT_EQ(Manager.GetExperience(), expected);
}

class PlayerProfileTest : public LiveOpsTest {
protected:
    PlayerProfileTest()
    {
        // The login answer gives Profile the id of the account just made. It arrives during the
        // Skip below, and later fetches ask for that id.
        const auto onLogin = [this](const Services::LoginResult& login) { Profile.PlayfabId = login.PlayFabId; };
        Local->Backend.LoginWithDeviceId(Local->Device.Identity(), {.CreateAccount = true}, {*this, onLogin}, {});
        Skip(0s);
    }

    // Writes the text into the backend's records as it stands, so a test can also place a record
    // that the game would not write itself.
    void Publish(const std::string& record)
    {
        Local->Backend.ImportRecords(Local->Device,
                                     Json::Object({{"Public", Json::Object({{"PublicProfile", record}})}}));
    }

    // Exactly one answer must come within the frames of one Skip, whether the fetch succeeds or
    // fails.
    void Fetch()
    {
        int answers = 0;
        Profile.FetchPublicData({*this, [&answers] { ++answers; }});
        Skip(0s);
        ASSERT_EQ(answers, 1);
    }

    PlayerProfile Profile;
};

TEST_F(PlayerProfileTest, OthersSeeThePublishedLevelAndALivePositionImprovesTheBest)
{
    PlayerLevelManager::Instance().AddExperience(150);
    Publish(PlayerProfile::SerializeProfilePublicDataToJson());
    Fetch();
    // Levels are published counting from 1: 150 points are level 1 inside the manager and 2 here,
    // with 150 - 100 = 50 points into it.
    EXPECT_EQ(Profile.PublicData.Level, 2);
    EXPECT_EQ(Profile.PublicData.CurrentLevelExp, 50);
    EXPECT_THAT(Profile.PublicData.PublicInts.Keys(),
                ElementsAre("top_dung", "top_dung_all", "top_pvp", "arena", "dung"));
    EXPECT_FALSE(Profile.HasAttackingParty);

    // Only the dungeon board gets a score. Its best place becomes 0, the first, while the PvP one
    // stays at -1 although its position was asked for as well.
    LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::Dungeon, 1000, false, false);
    Profile.FetchLeaderboardPosition(LeaderboardTypes::Dungeon, {});
    Profile.FetchLeaderboardPosition(LeaderboardTypes::PvP, {});
    Skip(0s);
    EXPECT_EQ(Profile.PublicData.PublicInts.at("top_dung"), 0);
    EXPECT_EQ(Profile.PublicData.PublicInts.at("top_pvp"), -1);
}

TEST_F(PlayerProfileTest, ASoundRecordReadsBackAsItWasPublishedUpToTheLastLevel)
{
    // At the last level experience goes on past the span of the level before it.
    PlayerLevelManager& levels = PlayerLevelManager::Instance();
    // The amounts add up over the passes: the first stays within level 1, the second passes the
    // last requirement of 1000000, and the third goes on beyond it.
    for (const int experience : {150, 1000000, 2000}) {
        levels.AddExperience(experience);
        Publish(PlayerProfile::SerializeProfilePublicDataToJson());
        Fetch();
        EXPECT_EQ(Profile.PublicData.Level, levels.GetLevel() + 1);
        EXPECT_EQ(Profile.PublicData.CurrentLevelExp, levels.CurrentLevelExperience()) << experience;
        EXPECT_EQ(Profile.PublicData.CurrentLevelExpCap, levels.GetCurrentLevelExperienceCap());
    }
}

TEST_F(PlayerProfileTest, AnotherPlayerWithoutAScoreHasNoPlaceBehindThoseWhoHaveOne)
{
    // The backend now acts for the rival, so the score below is the rival's. Profile keeps the id
    // of the first account, which has none.
    Local->Backend.LoginWithCustomId("rival", {.CreateAccount = true}, {}, {});
    Skip(0s);
    LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::Dungeon, 500, false, false);
    Skip(0s);

    int answers = 0;
    Profile.FetchLeaderboardPosition(LeaderboardTypes::Dungeon, {*this, [&answers] { ++answers; }});
    Skip(0s);
    EXPECT_EQ(answers, 1);
    // The fetch still answers, but leaves both maps without an entry instead of storing a place
    // after the rival's.
    EXPECT_FALSE(Profile.LeaderboardPositions.contains(LeaderboardTypes::Dungeon));
    EXPECT_FALSE(Profile.PublicData.PublicInts.contains("top_dung"));
}

// A friend's row and the profile screen opened from it may ask for the same profile at once.
TEST_F(PlayerProfileTest, AFetchAnswersEveryoneWhoAskedWhileItRanAndNoEntryThatHasGone)
{
    Publish(PlayerProfile::SerializeProfilePublicDataToJson());
    auto entry = std::make_shared<Social::FriendData>(Profile.PlayfabId, std::vector<std::string>{});
    int rows = 0;
    int screens = 0;
    entry->GetFullProfileInfo({*this, [&rows](const PlayerProfile&) { ++rows; }});
    // Asked before any frame has run, so the first request is still open. Both callers must be
    // answered, once each.
    entry->Profile->FetchPublicData({*this, [&screens] { ++screens; }});
    Skip(0s);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(screens, 1);
    EXPECT_TRUE(entry->HasFullProfileInfo);

    // The entry leaves while the screen still shows its profile.
    entry = std::make_shared<Social::FriendData>(Profile.PlayfabId, std::vector<std::string>{});
    // Keeps the profile alive after the entry is reset. The fetch can then finish while the
    // entry's own callback must not run, so rows stays at 1.
    const std::shared_ptr<PlayerProfile> shown = entry->Profile;
    entry->GetFullProfileInfo({*this, [&rows](const PlayerProfile&) { ++rows; }});
    entry.reset();
    Skip(0s);
    EXPECT_EQ(rows, 1);
}

TEST_F(PlayerProfileTest, TheOwnBestPlaceIsKeptOnlyOnceThereIsAScore)
{
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    boards.RefreshPositionInLeaderboard(LeaderboardTypes::Dungeon);
    Skip(0s);
    EXPECT_EQ(boards.GetPosition(LeaderboardTypes::Dungeon), 0) << "the backend answers with a place";
    // A place of 0 looks like the first rank even without a score, so the best place must not be
    // taken from the position alone.
    EXPECT_EQ(boards.GetTopPosition(LeaderboardTypes::Dungeon), LeaderboardsManager::NeverRanked);

    boards.SubmitScore(LeaderboardTypes::Dungeon, 40, false, false);
    boards.RefreshPositionInLeaderboard(LeaderboardTypes::Dungeon);
    Skip(0s);
    EXPECT_EQ(boards.GetTopPosition(LeaderboardTypes::Dungeon), 0);
}

TEST_F(PlayerProfileTest, AFetchAnswersWhateverGoesWrong)
{
    Local->Backend.SetFault("GetUserData");
    Fetch();
    // Level 0 is the untouched default. A fetch that succeeds without a record gives 1 instead, as
    // the next one shows.
    EXPECT_EQ(Profile.PublicData.Level, 0);
    Local->Backend.ClearFaults();

    Fetch();
    EXPECT_EQ(Profile.PublicData.Level, 1);
    EXPECT_EQ(Profile.PublicData.CurrentLevelExpCap, 100);
    EXPECT_FALSE(Profile.PublicData.PublicInts.contains("dung"));

    LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::Dungeon, 3, false, false);
    // Broken JSON, an array, and an object whose PublicInts is no object. The last is dropped as a
    // whole: its Level of 9 gives 1, not the table's highest.
    for (const char* record : {"{", "[]", R"({"Level": 9, "PublicInts": 4})"}) {
        // Cleared so that values from the pass before cannot pass for this one's.
        Profile.PublicData = {};
        Publish(record);
        Fetch();
        EXPECT_EQ(Profile.PublicData.Level, 1) << record;
        // None of the records holds a usable "dung", so the 1 comes from the score submitted
        // above.
        EXPECT_EQ(Profile.PublicData.PublicInts.GetOr("dung"), 1) << record;
    }
}

TEST_F(PlayerProfileTest, AnotherPlayersRecordIsHeldToTheLevelTableAndTheBoards)
{
    // The table has five levels; levels are shown from 1.
    const struct {
        std::string_view Record;
        int Level;
        int Experience;
        int Cap;
        std::string_view Ints;
    } cases[] = {
        {R"({"Level": 2000000000, "CurrentLevelExp": 90, "CurrentLevelExpCap": 50})", 5, 90, 50, "{}"},
        {R"({"Level": 4, "CurrentLevelExp": 90, "CurrentLevelExpCap": 50})", 4, 50, 50, "{}"},
        {R"({"Level": -7, "CurrentLevelExp": -3, "CurrentLevelExpCap": -9})", 1, 0, 0, "{}"},
        {R"({"Level": 3, "PublicInts": {"top_pvp": 2147483647, "top_dung": -40, "arena": 9, "dung": 0, "gems": 5}})", 3,
         0, 0, R"({"top_pvp":2147483647,"top_dung":-1,"arena":1,"dung":0})"},
    };
    for (const auto& [record, level, experience, cap, ints] : cases) {
        Profile.DeserializeProfilePublicDataJson(record);
        EXPECT_EQ(Profile.PublicData.Level, level) << record;
        EXPECT_EQ(Profile.PublicData.CurrentLevelExp, experience) << record;
        EXPECT_EQ(Profile.PublicData.CurrentLevelExpCap, cap) << record;
        EXPECT_EQ(WriteJson(Profile.PublicData.PublicInts), ints) << record;
    }
}

TEST_F(PlayerProfileTest, WhatIsNoAvatarGivesTheDefaultOne)
{
    for (const char* text : {"", "null", "[]", "portrait"}) {
        EXPECT_EQ(PlayerProfile::ParsePlayerAvatar(text).PortraitId,
                  GameSettingsHolder::Instance().PlayerSettings.DefaultPlayerPortraitId);
    }
    // An object with one of the two ids is still an avatar: the missing portrait stays null and is
    // not replaced by the default.
    Profile.DeserializePlayerAvatar(R"({"FrameId": "gold"})");
    EXPECT_EQ(Profile.SerializePlayerAvatar(), R"({"PortraitId":null,"FrameId":"gold"})");
}

} // namespace
} // namespace Qel::Testing
