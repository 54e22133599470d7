#include "backend_test.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/frame_time.h"
#include "foundation/random.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"
#include "services/backend/arena_reports.h"
#include "services/backend_types.h"
#include "support/hands_on_the_clock.h"

#include <functional>
#include <string>
#include <vector>

namespace Qel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Gateway : public Testing::BackendTest {
protected:
    Gateway()
    {
        Bus::Subscribe<Events::PlayerNameChangeFailed>(*this, [this](const Events::PlayerNameChangeFailed& failed) {
            Refusals.push_back(failed.ErrorLocalizationKey);
        });
    }

    void SignInToGamesAs(std::string name)
    {
        Local->Games.Settings.SignedIn = true;
        Local->Games.Settings.UserName = std::move(name);
        Local->Games.Authenticate({});
        Wait(1);
    }

    void AddRivals(int count, int score)
    {
        for (int rival = 0; rival < count; ++rival) {
            SignInAs(fmt::format("rival {} of {}", rival, score));
            Boards.SubmitScore(LeaderboardTypes::Dungeon, score, false, false);
        }
        SignIn(Local->Device);
    }

    int ArenaScore()
    {
        Boards.RefreshPositionInLeaderboard(LeaderboardTypes::PvP);
        Wait(1);
        return Boards.GetScore(LeaderboardTypes::PvP);
    }

    /// What a copy of the save holds of its arena reports.
    struct SaveCopy {
        OrderedMap<std::string, int> Ints;
        OrderedMap<std::string, std::string> Strings;
    };
    static SaveCopy CopyOfTheSave() { return {SaveData::Instance().DataInt, SaveData::Instance().DataString}; }
    static void PlayOn(const SaveCopy& save)
    {
        SaveData::Instance().DataInt = save.Ints;
        SaveData::Instance().DataString = save.Strings;
    }

    /// A won fight's report, whose answer may be lost.
    void Win(const std::string& defender, int points, bool answered)
    {
        if (!answered) {
            Local->Backend.SetFault("UpdatePvPMatchResult",
                                    {.What = Services::BackendFault::Kind::Unanswered, .Times = 1});
        }
        Backend.UpdateMatchResult(defender, true, points);
        Wait(2);
    }

    PlayfabManager& Backend = PlayfabManager::Instance();
    LeaderboardsManager& Boards = LeaderboardsManager::Instance();
    std::vector<std::string> Refusals;
};

TEST_F(Gateway, TheClockFollowsRealTimeAndTheBackendAlone)
{
    Backend.UpdateServerTime();
    EXPECT_EQ(CountCalls("GetTime"), 0);

    Local->Backend.MoveClock(2h);
    Backend.StartServerTime({});
    Step();
    Backend.UpdateServerTime();
    Time::SetScale(3);
    Wait(10);
    EXPECT_NEAR((Backend.ServerTime - Clock::UtcNow()).TotalSeconds(), 7200, 0.1);

    // A hand on the device's clock moves neither the game's clock nor the backend's; a day that the device slept with
    // the game open shows at once.
    const DateTime before = Backend.ServerTime;
    Clock::MoveByHand(24h);
    Step();
    EXPECT_LT(Backend.ServerTime - before, TimeSpan(1s));
    Clock::Advance(24h);
    Step();
    EXPECT_NEAR((Backend.ServerTime - before).TotalHours(), 24, 0.01);
    // The day that passed without a call has let the sign-in lapse: the answer comes once the game has signed in again.
    Backend.UpdateServerTime();
    Wait(1);
    EXPECT_EQ(CountCalls("LoginWithDeviceId"), 1);
    EXPECT_NEAR((Backend.ServerTime - before).TotalHours(), 24, 0.01);
}

// The game's time is the backend's, which no hand on the device's clock moves: after the backend's answer the game's
// clock has gone on by the time that passed alone, and a discount that ended before the hand stays ended.
TEST_F(Gateway, AHandOnTheDevicesClockMovesNeitherTheGamesTimeNorWhatHangsOnIt)
{
    Backend.StartServerTime({});
    Step();
    const DateTime start = Backend.ServerTime;
    auto sale = std::make_shared<GameData::IAPData>();
    sale->DiscountEndTime = start - 30min;
    IAP::IAPManager::Instance().IAPItems.Set("sale", sale);
    const TimeSpan ranAtStart = Clock::Running();
    for (const Testing::HandOnTheClock& hand : Testing::HandsOnTheClock) {
        for (const TimeSpan by : {hand.By, -hand.By}) {
            SCOPED_TRACE(fmt::format("{}, {}", hand.Name, by == hand.By ? "moved" : "put right"));
            Clock::MoveByHand(by);
            Clock::Advance(1min);
            Backend.UpdateServerTime();
            Wait(1);
            EXPECT_NEAR((Backend.ServerTime - start).TotalSeconds(), (Clock::Running() - ranAtStart).TotalSeconds(),
                        0.1);
            EXPECT_FALSE(IAP::IAPManager::Instance().IsOnDiscount("sale"));
        }
    }
}

// What the save keeps of the clock decides the start's catch-up. Where the device ran on in the boot that the save was
// made in, the running time is the time away, and the rest of the clock's move a hand on it. Else a clock behind where
// the save saw it was set back while the game was closed, and one on from it first repays what the clock is known to
// lag; the rest is time away, which the clock may have been set on by, so that a set-back within it leaves no lag. A
// value that cannot be read is taken as none, and the start goes on.
TEST_F(Gateway, TheClockThatTheSaveKeepsIsReadSoundOrTakenAsNone)
{
    const auto now = [] { return Clock::UtcNow(); };
    /// How long the device has run in this boot since the save; none for a save of another boot, and below zero for
    /// one whose running time is beyond the boot's.
    using Ran = std::optional<TimeSpan>;
    const struct {
        const char* Case;
        std::function<std::string()> Seen;
        std::string Ahead;
        std::string MaybeAhead;
        Ran RanSince;
        TimeSpan Shift;
        TimeSpan AheadAfter;
        TimeSpan MaybeAheadAfter;
    } cases[] = {
        {"none kept", [] { return std::string(); }, "", "", {}, {}, {}, {}},
        {"none can be read", [] { return std::string("soon"); }, "a while", "long", {}, {}, {}, {}},
        {"seen an hour ahead of now", [&] { return (now() + 1h).ToIsoString(); }, "", "", {}, -1h, -1h, {}},
        {"seen an hour ahead of now, two hours paid as time away",
         [&] { return (now() + 1h).ToIsoString(); },
         "",
         TimeSpan(2h).ToString(),
         {},
         -1h,
         {},
         1h},
        {"seen a day ahead of now, two hours paid as time away",
         [&] { return (now() + 24h).ToIsoString(); },
         "",
         TimeSpan(2h).ToString(),
         {},
         -24h,
         -22h,
         {}},
        {"seen an hour ago, a day behind",
         [&] { return (now() - 1h).ToIsoString(); },
         TimeSpan(-24h).ToString(),
         TimeSpan(2h).ToString(),
         {},
         1h,
         -23h,
         {}},
        {"seen an hour ago, a day ahead",
         [&] { return (now() - 1h).ToIsoString(); },
         TimeSpan(24h).ToString(),
         "",
         {},
         {},
         24h,
         1h},
        {"seen an hour ago, and the device ran no time since in this boot: a hand set the clock on",
         [&] { return (now() - 1h).ToIsoString(); },
         "",
         "",
         TimeSpan::Zero(),
         1h,
         1h,
         {}},
        {"seen an hour ahead of now, an hour run since in this boot, two hours paid as time away",
         [&] { return (now() + 1h).ToIsoString(); },
         "",
         TimeSpan(2h).ToString(),
         TimeSpan(1h),
         -2h,
         {},
         {}},
        {"seen a day ago, a day run since in this boot, an hour behind",
         [&] { return (now() - 24h).ToIsoString(); },
         TimeSpan(-1h).ToString(),
         "",
         TimeSpan(24h),
         {},
         -1h,
         {}},
        {"seen an hour ago, in this boot but at a running time it has not reached",
         [&] { return (now() - 1h).ToIsoString(); },
         "",
         "",
         TimeSpan(-1h),
         {},
         {},
         1h},
    };
    Owner watch;
    std::vector<TimeSpan> shifts;
    Bus::Subscribe<Events::ServerClockMoved>(
        watch, [&](const Events::ServerClockMoved& moved) { shifts.push_back(moved.WorkShift); });
    for (const auto& [name, seen, ahead, maybeAhead, ranSince, shift, aheadAfter, maybeAheadAfter] : cases) {
        SCOPED_TRACE(name);
        Backend.CleanUp();
        Backend.StartServerTime({});
        Step();
        shifts.clear();
        SaveData::Instance().WriteData(PlayfabManager::ClockSeenSaveKey, seen());
        SaveData::Instance().WriteData(PlayfabManager::ClockAheadSaveKey, ahead);
        SaveData::Instance().WriteData(PlayfabManager::ClockMaybeAheadSaveKey, maybeAhead);
        SaveData::Instance().WriteData(PlayfabManager::ClockBootSaveKey, ranSince ? Clock::Boot() : "another");
        SaveData::Instance().WriteData(PlayfabManager::ClockRanSaveKey,
                                       ranSince ? (Clock::Running() - *ranSince).ToString() : "");
        Backend.CatchUpWithSavedTime();
        const double moved = shifts.empty() ? 0 : shifts.front().TotalSeconds();
        EXPECT_LE(shifts.size(), 1u);
        EXPECT_NEAR(moved, shift.TotalSeconds(), 1);
        Backend.KeepClockInSave();
        for (const auto& [key, after] : {std::pair{PlayfabManager::ClockAheadSaveKey, aheadAfter},
                                         {PlayfabManager::ClockMaybeAheadSaveKey, maybeAheadAfter}}) {
            const auto kept = TimeSpan::TryParse(SaveData::Instance().ReadDataAsString(key));
            ASSERT_TRUE(kept) << key;
            EXPECT_NEAR(kept->TotalSeconds(), after.TotalSeconds(), 1) << key;
        }
        EXPECT_EQ(SaveData::Instance().ReadDataAsString(PlayfabManager::ClockSeenSaveKey),
                  Backend.ServerTime.ToIsoString());
    }
}

TEST_F(Gateway, ARefusedNameSaysWhy)
{
    SignInAs("rival");
    Backend.ChangeDisplayName("Tansy");
    SignIn(Local->Device);
    for (const char* name : {"Wren", "", "Tansy", "bastard", "   "}) {
        Backend.ChangeDisplayName(name);
        Step();
    }
    EXPECT_EQ(Backend.PlayerProfile->DisplayName, "Wren");
    EXPECT_THAT(Refusals, ElementsAre("player_profile.name.error_empty", "player_profile.name.error_unavailable",
                                      "player_profile.name.error_profane", "player_profile.name.error_generic"));
}

TEST_F(Gateway, ANamelessPlayerGetsTheirGamesNameOrANumberedOne)
{
    for (const auto& [gamesName, pattern] : {std::pair{"Pim", "Pim"}, {"bastard", ".*1"}, {"", ".*2"}}) {
        Backend.PlayerProfile->DisplayName = " ";
        SignInToGamesAs(gamesName);
        Backend.UpdateSocialName();
        Wait(2);
        Backend.UpdateSocialName();
        EXPECT_THAT(Backend.PlayerProfile->DisplayName, testing::MatchesRegex(pattern));
    }

    Backend.PlayerProfile->DisplayName = "";
    SignInToGamesAs("Pim");
    Local->Backend.SetFault("UpdateUserTitleDisplayName");
    Calls.clear();
    Backend.UpdateSocialName();
    Wait(10);
    EXPECT_EQ(CountCalls("GenerateNewDisplayNameIndex"), 1);
}

// The numbered name is asked for once an account, at its first start: when that call fails the player stays nameless,
// and the next start asks again.
TEST_F(Gateway, ANumberedNameThatCouldNotBeHadIsAskedForAgainAtTheNextStart)
{
    Backend.PlayerProfile->DisplayName = "";
    Local->Backend.SetFault("GenerateNewDisplayNameIndex", {.Times = 1});
    Backend.UpdateSocialName();
    Wait(10);
    EXPECT_EQ(Backend.PlayerProfile->DisplayName, "");
    Backend.UpdateSocialName();
    Wait(10);
    EXPECT_THAT(Backend.PlayerProfile->DisplayName, testing::MatchesRegex(".*[0-9]+"));
}

TEST_F(Gateway, AnArenaAttackReachesTheDefendersLog)
{
    std::vector<std::optional<std::string>> logs;
    const auto readLog = [&] {
        Backend.RetrievePvPDefenseLog({*this, [&](const std::optional<std::string>& log) { logs.push_back(log); }});
        Step();
    };
    const std::string defender = Backend.PlayerProfile->PlayfabId;
    readLog();

    SignInAs("attacker");
    Backend.ChangeDisplayName("Nyx");
    // The report leaves once the save that keeps it has been stored, as a game that has started does.
    PersistentGameState::Instance().StartAutoSyncProcess();
    Backend.UpdateMatchResult(defender, true, 12);
    Wait(2);
    EXPECT_EQ(Boards.GetScore(LeaderboardTypes::PvP), 12);

    SignIn(Local->Device);
    readLog();
    Local->Backend.SetFault("GetUserReadOnlyData");
    readLog();
    EXPECT_THAT(logs, ElementsAre(std::nullopt, testing::Optional(testing::HasSubstr("Nyx")), std::nullopt));
}

TEST_F(Gateway, TheTopListIsFetchedForThoseOnItAndTheBestPositionIsKept)
{
    constexpr auto Dungeon = LeaderboardTypes::Dungeon;
    EXPECT_EQ(Boards.GetTopPosition(Dungeon), -1);
    AddRivals(49, 100);
    Boards.SubmitScore(Dungeon, 7, true, false);
    Wait(2);
    EXPECT_EQ(Boards.GetPosition(Dungeon), 49);
    EXPECT_EQ(Boards.GetScore(Dungeon, 49), 7);
    EXPECT_EQ(Boards.GetScore(Dungeon, 50), 0);

    AddRivals(1, 200);
    Calls.clear();
    Boards.RefreshPositionInLeaderboard(Dungeon);
    Wait(1);
    EXPECT_EQ(CountCalls("GetLeaderboard"), 0);
    EXPECT_EQ(Boards.GetPosition(Dungeon), 50);
    EXPECT_EQ(Boards.GetTopPosition(Dungeon), 49);

    Boards.RefreshPositionInLeaderboard(Dungeon);
    Boards.ResetLeaderboards();
    Wait(1);
    EXPECT_EQ(Boards.GetScore(Dungeon), 0) << "the reply from before the reset is dropped";
    Boards.Init();
    Wait(1);
    EXPECT_EQ(Boards.GetScore(Dungeon), 0);
    EXPECT_EQ(Boards.GetScore(Dungeon, 0), 200);
}

TEST_F(Gateway, TheTopListShowsEachPlayersNameAndAvatar)
{
    SignInAs("rival");
    Backend.ChangeDisplayName("Moss");
    Backend.ChangeAvatar("portrait_pim", "frame_gold");
    Boards.SubmitScore(LeaderboardTypes::Dungeon, 100, false, false);
    Wait(1);
    SignIn(Local->Device);

    Boards.RefreshLeaderboard(LeaderboardTypes::Dungeon);
    Wait(1);
    const Services::Leaderboard& top = Boards.CachedLeaderboards[LeaderboardTypes::Dungeon];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].Profile.DisplayName, "Moss");
    EXPECT_THAT(top[0].Profile.AvatarUrl, testing::HasSubstr("portrait_pim"));
}

// A report's id does not follow the clock. Two fights decided at the same moment of the backend's clock, as happens
// when that clock is set back, both count; so does a report that an older game kept with the moment as its id.
TEST_F(Gateway, ArenaReportsDecidedAtTheSameMomentOfTheClockCountEach)
{
    PersistentGameState::Instance().StartAutoSyncProcess();
    const DateTime moment = Clock::UtcNow();
    TimeSpan moved;
    std::vector<DateTime> decided;
    for (int fight = 0; fight < 2; ++fight) {
        const TimeSpan back = moment - (Clock::UtcNow() + moved);
        Local->Backend.MoveClock(back);
        moved += back;
        Backend.StartServerTime({*this, [&] {
                                     decided.push_back(Backend.ServerTime);
                                     Backend.UpdateMatchResult("bot", true, 12);
                                 }});
        Wait(2);
    }
    ASSERT_THAT(decided, ElementsAre(moment, moment));
    EXPECT_EQ(Boards.GetScore(LeaderboardTypes::PvP), 24);

    SaveData::Instance().WriteData(PlayfabManager::PendingMatchResultsSaveKey,
                                   R"([{"DefendingUserId": "bot", "Result": "-1", "Points": "12", "MatchId": ")" +
                                       std::to_string(moment.Ticks()) + R"("}])");
    Backend.SendPendingMatchResults();
    Wait(2);
    EXPECT_EQ(Boards.GetScore(LeaderboardTypes::PvP), 36);
    EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
}

// A report's id draws nothing from the game's random source, so that what a seed gives after an arena fight (its last
// turns, the rewards) is the same whether or not a report was made; and two saves begun afresh from one seed still
// give their first reports ids of their own, each of which counts.
TEST_F(Gateway, AnArenaReportsIdLeavesTheGamesRandomDrawsAsTheyWereAndDiffersBetweenSavesBegunFromOneSeed)
{
    PersistentGameState::Instance().StartAutoSyncProcess();
    for (int save = 0; save < 2; ++save) {
        SaveData::Instance().DataInt.erase(std::string(PlayfabManager::MatchCountSaveKey));
        Random::Shared().Seed(5);
        const Random::State before = Random::Shared().GetState();
        Backend.UpdateMatchResult("bot", true, 12);
        EXPECT_EQ(Random::Shared().GetState(), before);
        Wait(2);
    }
    EXPECT_EQ(Boards.GetScore(LeaderboardTypes::PvP), 24);
}

// A save that holds far more kept reports than a game keeps, by damage or by hand, loses none of them: each is sent,
// a few at a time, and counts once.
TEST_F(Gateway, AnOverlongListOfKeptReportsIsSentWholeAndCountsOnce)
{
    constexpr int Kept = 3 * static_cast<int>(PlayfabManager::MostMatchesKept) + 5;
    Json reports = Json::Array();
    int points = 0;
    for (int report = 1; report <= Kept; ++report) {
        reports.Append(Json::Object({{"DefendingUserId", "bot"},
                                     {"Result", "-1"},
                                     {"Points", std::to_string(report % 2 + 1)},
                                     {"MatchId", std::to_string(report)}}));
        points += report % 2 + 1;
    }
    SaveData::Instance().WriteData(PlayfabManager::PendingMatchResultsSaveKey, reports.Write());
    Backend.SendPendingMatchResults();
    Wait(5);
    EXPECT_EQ(CountCalls("UpdatePvPMatchResult"), Kept);
    EXPECT_EQ(Boards.GetScore(LeaderboardTypes::PvP), points);
    EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
}

// A report that the backend took, but whose answer was lost, stays kept; when the next start cannot send it either,
// it may wait while many later reports are taken, and still counts once when it goes at last. One that never reached
// the backend waits the same way, and counts when it goes. The save is one of an older game, which counted its
// reports without a line of them.
TEST_F(Gateway, AReportTakenWhoseAnswerWasLostCountsOnceHoweverManyAreTakenBeforeItIsSentAgain)
{
    PersistentGameState::Instance().StartAutoSyncProcess();
    SaveData::Instance().WriteData(PlayfabManager::MatchCountSaveKey, 7);
    struct Case {
        const char* Name;
        Services::BackendFault::Kind Fault;
        bool Reached;
    };
    for (const Case& row : {Case{"taken, its answer lost", Services::BackendFault::Kind::Unanswered, true},
                            Case{"lost on the way", Services::BackendFault::Kind::Fail, false}}) {
        SCOPED_TRACE(row.Name);
        const int before = ArenaScore();
        Local->Backend.SetFault("UpdatePvPMatchResult", {.What = row.Fault, .Times = 1});
        Backend.UpdateMatchResult("bot", true, 12);
        Wait(2);
        ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u);
        if (before == 0) {
            EXPECT_THAT(Services::ArenaMatchId::Parse(PlayfabManager::PendingMatches()[0].Id),
                        testing::Optional(testing::Field(&Services::ArenaMatchId::Count, 1)))
                << "a line of its own, from 1";
        }
        const int first = row.Reached ? 12 : 0;
        EXPECT_EQ(ArenaScore(), before + first);

        // The next start's send fails on the way.
        Local->Backend.SetFault("UpdatePvPMatchResult", {.Times = 1});
        Backend.SendPendingMatchResults();
        Wait(2);
        ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u);

        constexpr int Later = 3 * static_cast<int>(PlayfabManager::MostMatchesKept);
        for (int fight = 0; fight < Later; ++fight) {
            Backend.UpdateMatchResult("bot", true, 1);
            Wait(1);
        }
        ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u) << "the later ones were all taken";
        EXPECT_EQ(ArenaScore(), before + first + Later);

        Backend.SendPendingMatchResults();
        Wait(2);
        EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
        EXPECT_EQ(ArenaScore(), before + 12 + Later) << "the report in doubt counted once";
    }
}

// The save counts its reports, but a save has copies: the save brought back from before its last report counts on
// from where the copy stood and gives its next fight an id that the backend has taken already. That fight is new: its
// points count, and its defender's log has it. A report sent again, by either copy, still counts once.
TEST_F(Gateway, AFightOfACopyOfTheSaveThatGivesItATakenIdCountsAndEachReportSentAgainCountsOnce)
{
    SignInAs("defender");
    const std::string defender = Backend.PlayerProfile->PlayfabId;
    SignIn(Local->Device);
    Backend.ChangeDisplayName("Nyx");
    PersistentGameState::Instance().StartAutoSyncProcess();
    Win("bot", 12, true);
    const SaveCopy before = CopyOfTheSave();

    // The first copy plays on; the answer to its last report is lost, so it keeps it.
    Win("bot", 4, true);
    Win("bot", 5, false);
    ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u);
    const std::string firstKept = PlayfabManager::PendingMatches()[0].Id;
    const SaveCopy first = CopyOfTheSave();
    EXPECT_EQ(ArenaScore(), 21);

    // The save brought back counts from where it stood.
    PlayOn(before);
    Win(defender, 7, true);
    ASSERT_EQ(PlayfabManager::PendingMatches().size(), 0u);
    Win("bot", 3, false);
    ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u);
    const auto lineAndCount = [](const std::string& id) {
        const std::optional<Services::ArenaMatchId> match = Services::ArenaMatchId::Parse(id);
        return match ? std::pair{match->Line, match->Count} : std::pair{std::string(), 0};
    };
    EXPECT_EQ(lineAndCount(PlayfabManager::PendingMatches()[0].Id), lineAndCount(firstKept)) << "the same id";
    EXPECT_EQ(ArenaScore(), 31) << "both fights of the copy count";
    const SaveCopy second = CopyOfTheSave();

    for (const SaveCopy* save : {&first, &second}) {
        PlayOn(*save);
        Backend.SendPendingMatchResults();
        Wait(2);
        EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
    }
    EXPECT_EQ(ArenaScore(), 31) << "each report sent again counted once";

    std::optional<std::string> log;
    SignInAs("defender");
    Backend.RetrievePvPDefenseLog({*this, [&](const std::optional<std::string>& record) { log = record; }});
    Step();
    EXPECT_THAT(log, testing::Optional(testing::HasSubstr("Nyx")));
}

// Two copies of the save on two devices play at once. The report that one keeps, its answer lost, counts once when it
// is sent again, however many fights the other has had taken meanwhile: each device counts on a line of its own, so
// that the other's word on what it still keeps cannot make the backend forget the report.
TEST_F(Gateway, AReportThatOneCopyKeepsCountsOnceHoweverManyFightsACopyOnAnotherDeviceHasTakenMeanwhile)
{
    // A device's own preferences hold the line that it counts on.
    const auto playOn = [](const SaveCopy& save, const std::string& deviceLine) {
        PlayOn(save);
        SaveData::SetLocalString(PlayfabManager::MatchLineDeviceKey, deviceLine);
    };
    PersistentGameState::Instance().StartAutoSyncProcess();
    Win("bot", 12, true);
    const SaveCopy shared = CopyOfTheSave();
    const std::string firstDevice = SaveData::GetLocalString(PlayfabManager::MatchLineDeviceKey);

    Win("bot", 5, false);
    ASSERT_EQ(PlayfabManager::PendingMatches().size(), 1u);
    const SaveCopy kept = CopyOfTheSave();

    // The other device has no line of its own yet. It plays more fights than the backend remembers the draws of.
    playOn(shared, "");
    constexpr int Later = static_cast<int>(Services::Server::Arena::ReportsTaken::DrawsRemembered) + 8;
    for (int later = 0; later < Later; ++later) {
        Win("bot", 1, true);
    }
    ASSERT_TRUE(PlayfabManager::PendingMatches().empty());
    EXPECT_EQ(ArenaScore(), 12 + 5 + Later);

    playOn(kept, firstDevice);
    Backend.SendPendingMatchResults();
    Wait(2);
    EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
    EXPECT_EQ(ArenaScore(), 12 + 5 + Later) << "the kept report counted once";
}

// A kept score that the backend turns down would be turned down again at every start: it is dropped. One that never
// reached the backend, or failed for a lapsed login or a fault of the backend's own, is kept for the next start. (A
// lapsed login is made anew and the call sent again, so here the call fails twice.)
TEST_F(Gateway, AKeptScoreThatTheBackendRefusesIsDroppedAndOneThatNeverReachedItIsKept)
{
    using Services::BackendErrorCode;
    for (const auto& [error, keeps] : {std::pair{BackendErrorCode::ConnectionError, true},
                                       {BackendErrorCode::ServiceUnavailable, true},
                                       {BackendErrorCode::NotAuthenticated, true},
                                       {BackendErrorCode::InternalServerError, true},
                                       {BackendErrorCode::InvalidParams, false},
                                       {BackendErrorCode::NotAuthorized, false}}) {
        SCOPED_TRACE(EnumName(error));
        SaveData::Instance().WriteData(LeaderboardsManager::PendingScoresSaveKey, R"({"Dungeon": 7})");
        Local->Backend.SetFault("UpdateLeaderboardStatistics", {.Times = 2, .Error = error});
        Boards.SendPendingScores();
        Wait(2);
        EXPECT_EQ(!SaveData::Instance().ReadDataAsString(LeaderboardsManager::PendingScoresSaveKey).empty(), keeps);
    }
}

// Kept scores come from the player's own save, which may be damaged or edited: one that no board holds is dropped,
// and the others of the list still reach their boards.
TEST_F(Gateway, AKeptScoreOutOfTheBoardsRangeIsDroppedAndTheOthersAreSent)
{
    for (const char* damaged : {"-5", "3000000000", "1.5", R"("12")", "[12]", "null"}) {
        SCOPED_TRACE(damaged);
        SaveData::Instance().WriteData(LeaderboardsManager::PendingScoresSaveKey,
                                       fmt::format(R"({{"PvP": {}, "Dungeon": 7}})", damaged));
        const std::ptrdiff_t calls = CountCalls("UpdateLeaderboardStatistics");
        Boards.SendPendingScores();
        Wait(2);
        EXPECT_EQ(CountCalls("UpdateLeaderboardStatistics"), calls + 1) << "only the Dungeon's score went";
        Boards.RefreshPositionInLeaderboard(LeaderboardTypes::Dungeon);
        Wait(1);
        EXPECT_EQ(Boards.GetScore(LeaderboardTypes::Dungeon), 7);
        EXPECT_TRUE(SaveData::Instance().ReadDataAsString(LeaderboardsManager::PendingScoresSaveKey).empty());
    }
}

} // namespace
} // namespace Qel
