#include "services/backend/live_events.h"
#include "services/backend_fixture.h"

#include <set>

namespace Qel::Services {
namespace {

using enum BackendErrorCode;
using std::chrono::days;
using testing::ElementsAre;

class BackendCompetition : public BackendTest {
protected:
    /// With an empty `match`, a report as an older game sends it, without an id.
    static Failure Attack(Client& attacker, const std::string& defender, const char* result, int points,
                          const std::string& match = "")
    {
        Json report = Json::Object({{"DefendingUserId", defender},
                                    {"Result", result},
                                    {"Points", std::to_string(points)},
                                    {"Name", "Someone Else"},
                                    {"Party", "wren:3:1"},
                                    {"PartyPower", "420"},
                                    {"AvatarUrl", "{}"},
                                    {"Tier", "2"}});
        if (!match.empty()) {
            report.Set("MatchId", match);
        }
        return attacker
            .Ask<Json>(&IBackend::ExecuteCloudScript, ExecuteCloudScriptRequest{"UpdatePvPMatchResult", report})
            .Error;
    }

    static Json Event(Client& client, const char* key)
    {
        return Json::Parse(client.Cloud("GetCurrentEvents").Value.At(key).AsString());
    }

    /// "position:score" for each entry.
    static std::vector<std::string> Describe(const Leaderboard& board)
    {
        std::vector<std::string> entries;
        for (const PlayerLeaderboardEntry& entry : board) {
            entries.push_back(fmt::format("{}:{}", entry.Position, entry.StatValue));
        }
        return entries;
    }
};

TEST_F(BackendCompetition, AScoreKeepsItsMaximumUnlessForcedAndTiesGoToTheEarlier)
{
    Client& early = Player("early");
    Client& late = Player("late");
    early.Submit("Dungeon", 9);
    late.Submit("Dungeon", 9);
    early.Submit("Dungeon", 4);
    EXPECT_THAT(Describe(early.Around("Dungeon", 1)), ElementsAre("0:9"));
    early.Submit("Dungeon", 4, true);
    EXPECT_THAT(Describe(early.Around("Dungeon", 1)), ElementsAre("1:4"));
}

TEST_F(BackendCompetition, AWindowAlwaysHoldsItsPlayer)
{
    Client& unranked = Player("unranked");
    EXPECT_THAT(Describe(unranked.Around("PvP", 40)), ElementsAre("0:0"));

    std::vector<std::string> ids;
    for (const int score : {50, 40, 30, 20, 10}) {
        Client& client = Player(std::to_string(score));
        client.Submit("PvP", score);
        ids.push_back(client.Id);
    }
    EXPECT_THAT(Describe(unranked.Around("PvP", 3, ids[0])), ElementsAre("0:50", "1:40", "2:30"));
    EXPECT_THAT(Describe(unranked.Around("PvP", 3, ids[2])), ElementsAre("1:40", "2:30", "3:20"));
    EXPECT_THAT(Describe(unranked.Around("PvP", 3, ids[4])), ElementsAre("2:30", "3:20", "4:10"));
    EXPECT_THAT(Describe(unranked.Around("PvP", 3)), ElementsAre("3:20", "4:10", "5:0"));
    EXPECT_EQ(unranked.Around("PvP", 1).at(0).PlayFabId, unranked.Id);
    EXPECT_THAT(
        Describe(unranked.Ask<Leaderboard>(&IBackend::GetLeaderboard, GetLeaderboardRequest{"PvP", 0, 2}).Value),
        ElementsAre("0:50", "1:40"));
}

TEST_F(BackendCompetition, AnEntrysProfileHoldsWhatTheRequestAsksForAndItsNameComesAlways)
{
    Client& wren = Player("wren");
    ASSERT_EQ(wren.Rename("Wren"), Succeeded);
    wren.Do(&IBackend::UpdateAvatarUrl, "{\"PortraitId\":\"a\"}");
    wren.Submit("PvP", 5);

    struct Case {
        PlayerProfileViewConstraints Shown;
        std::string DisplayName;
        std::string AvatarUrl;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{.ShowAvatarUrl = true}, "", "{\"PortraitId\":\"a\"}"},
        {{.ShowAvatarUrl = true, .ShowDisplayName = true}, "Wren", "{\"PortraitId\":\"a\"}"},
    };
    for (const Case& expected : cases) {
        const Leaderboard top =
            wren.Ask<Leaderboard>(&IBackend::GetLeaderboard, GetLeaderboardRequest{"PvP", 0, 1, expected.Shown}).Value;
        const Leaderboard around =
            wren.Ask<Leaderboard>(&IBackend::GetLeaderboardAroundPlayer,
                                  GetLeaderboardAroundPlayerRequest{"", "PvP", 1, expected.Shown})
                .Value;
        for (const Leaderboard& board : {top, around}) {
            ASSERT_EQ(board.size(), 1u);
            EXPECT_EQ(board[0].DisplayName, "Wren");
            EXPECT_EQ(board[0].Profile.DisplayName, expected.DisplayName);
            EXPECT_EQ(board[0].Profile.AvatarUrl, expected.AvatarUrl);
        }
    }
}

TEST_F(BackendCompetition, AttacksScoreAndFillTheDefendersLogNewestFirst)
{
    Settings.DefenseLogLength = 2;
    Client& attacker = Player("attacker");
    Client& defender = Player("defender");
    attacker.Rename("Wren");
    EXPECT_EQ(Attack(attacker, "bot", "-1", 70), Succeeded);
    Attack(attacker, defender.Id, "-1", 20);
    Attack(attacker, defender.Id, "-1", 25);
    Attack(attacker, defender.Id, "1", 0);

    EXPECT_EQ(attacker.Score("PvP"), 115);
    EXPECT_EQ(defender.Score("PvP"), 10);
    const Json log = Json::Parse(defender.ReadOnly().at("PvPDefenseLog"));
    ASSERT_EQ(log.Items().size(), 2u);
    EXPECT_EQ(log.Items()[0].Write(), R"({"Id":"3","Result":"1","DateTime":"2030-01-01T12:00:00Z","PartyPower":"420",)"
                                      R"("Party":"wren:3:1","Name":"Wren","AvatarUrl":"{}","Tier":"2"})");
    EXPECT_EQ(log.Items()[1]["Result"].AsString(), "-1");
    EXPECT_TRUE(defender.Download().empty());
}

// A game whose answer was lost sends the same report again: it counts once, for the points and for the log alike.
TEST_F(BackendCompetition, AReportSentAgainUnderItsIdCountsOnce)
{
    Client& attacker = Player("attacker");
    Client& defender = Player("defender");
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(Attack(attacker, defender.Id, "-1", 20, "101"), Succeeded);
        EXPECT_EQ(Attack(attacker, defender.Id, "1", 0, "102"), Succeeded);
    }
    EXPECT_EQ(Attack(attacker, defender.Id, "-1", 15, "103"), Succeeded) << "another fight";
    EXPECT_EQ(attacker.Score("PvP"), 35);
    EXPECT_EQ(defender.Score("PvP"), 10);
    EXPECT_EQ(Json::Parse(defender.ReadOnly().at("PvPDefenseLog")).Items().size(), 3u);

    // Another player's ids are theirs.
    Client& other = Player("other");
    EXPECT_EQ(Attack(other, "bot", "-1", 20, "101"), Succeeded);
    EXPECT_EQ(other.Score("PvP"), 20);
    // The game cannot write the backend's list of what it has taken.
    EXPECT_EQ(attacker.Upload({{"PvPReportsTaken", "[]"}}), NotAuthorized);
    EXPECT_EQ(Attack(attacker, defender.Id, "-1", 20, "101"), Succeeded);
    EXPECT_EQ(attacker.Score("PvP"), 35);
}

TEST_F(BackendCompetition, ImpossibleAttacksAreRefused)
{
    Client& attacker = Player("attacker");
    Client& defender = Player("defender");
    EXPECT_EQ(Attack(attacker, attacker.Id, "1", 0), InvalidParams);
    EXPECT_EQ(Attack(attacker, "nobody", "-1", 20), AccountNotFound);
    for (const auto& [result, points] : {std::pair("-1", 71), {"-1", -1}, {"1", 5}, {"0", 0}}) {
        EXPECT_EQ(Attack(attacker, defender.Id, result, points), InvalidParams) << result << " " << points;
    }
    EXPECT_EQ(attacker.Score("PvP") + defender.Score("PvP"), 0);
    EXPECT_TRUE(defender.ReadOnly().empty());
}

TEST_F(BackendCompetition, PeriodsFollowTheClockHoweverLongNobodyPlayed)
{
    Client& client = Player("phone");
    EXPECT_EQ(client.Cloud("GetCurrentEvents").Value.At("timed_event").Write(), R"("")");
    std::set<int> seeds;
    for (const DateTime now : {DateTime(2020, 5, 5), Start, DateTime(2030, 1, 11), DateTime(2099, 7, 1)}) {
        client.Backend.SetClock(now);
        const Json season = Event(client, "pvp");
        const DateTime end = DateTime::Parse(season["EndTime"].AsString());
        EXPECT_GT(end, now);
        EXPECT_LE(end, now + days(10));
        EXPECT_EQ(DateTime::Parse(season["StartTime"].AsString()), end - days(10));
        EXPECT_GT(season["Seed"].AsInt(), 0);
        EXPECT_TRUE(seeds.insert(season["Seed"].AsInt()).second);
    }
}

TEST_F(BackendCompetition, TimedEventsTakeTurns)
{
    WriteFile("events/timed_event.json", R"([
        {"EventId": "a", "IncludeInRotation": true, "Duration": 2, "StartDate": "2030-01-01T00:00:00Z"},
        {"EventId": "never", "IncludeInRotation": false, "Duration": 9},
        {"EventId": "b", "IncludeInRotation": true, "Duration": 3}])");
    Client& client = Player("phone");
    for (const auto& [day, id, firstDay] : {std::tuple(2, "a", 1), {3, "b", 3}, {5, "b", 3}, {27, "a", 26}}) {
        client.Backend.SetClock(DateTime(2030, 1, day));
        const Json event = Event(client, "timed_event");
        EXPECT_EQ(event["EventId"].AsString(), id);
        EXPECT_EQ(DateTime::Parse(event["StartDate"].AsString()), DateTime(2030, 1, firstDay));
    }
    // Where the clock can go no further, each event's end lies beyond what a date can hold.
    for (const DateTime now : {DateTime::MaxValue(), DateTime::MaxValue() - days(1), DateTime::MaxValue() - days(4)}) {
        client.Backend.SetClock(now);
        const Json event = Event(client, "timed_event");
        const TimeSpan running = now - DateTime::Parse(event["StartDate"].AsString());
        EXPECT_GE(running, TimeSpan::Zero()) << now.ToIsoString();
        EXPECT_LT(running, days(event["Duration"].AsInt())) << now.ToIsoString();
    }
}

// A turn of the rotation is whole days, at least one, and the turns together fit between the first date that the clock
// can hold and the last: beyond that the arithmetic of the turns would overflow.
TEST(TimedEventRotation, RefusesALengthThatNoTurnCanHaveInOneLine)
{
    const auto rotation = [](std::initializer_list<std::string_view> durations) {
        Json schedule = Json::Parse(R"([{"EventId": "other", "Duration": -5}])");
        for (const std::string_view duration : durations) {
            schedule.Append(Json::Parse(fmt::format(
                R"({{"IncludeInRotation": true, "Duration": {}, "StartDate": "2030-01-01T00:00:00Z"}})", duration)));
        }
        return schedule;
    };
    const struct {
        std::initializer_list<std::string_view> Durations;
        std::string_view Line;
    } cases[] = {
        {{"0"}, "1/Duration: an event lasts from 1 to 3652058 days, not 0"},
        {{"7", "-1"}, "2/Duration: an event lasts from 1 to 3652058 days, not -1"},
        {{"-2147483648"}, "1/Duration: an event lasts from 1 to 3652058 days, not -2147483648"},
        {{"3652059"}, "1/Duration: an event lasts from 1 to 3652058 days, not 3652059"},
        {{"99999999"}, "1/Duration: an event lasts from 1 to 3652058 days, not 99999999"},
        {{"2147483647"}, "1/Duration: an event lasts from 1 to 3652058 days, not 2147483647"},
        {{"3652058", "1"}, "the events of the rotation last more than 3652058 days together"},
        {{"1826029", "1826029", "1826029"}, "the events of the rotation last more than 3652058 days together"},
    };
    for (const auto& [durations, line] : cases) {
        for (const DateTime now : {DateTime(2030, 1, 1), DateTime::MinValue(), DateTime::MaxValue()}) {
            EXPECT_THAT([&] { Server::LiveEvents::ReadSchedule("timed_event", rotation(durations), now); },
                        testing::ThrowsMessage<std::runtime_error>(std::string(line)))
                << fmt::format("{} at {}", fmt::join(durations, ", "), now.ToIsoString());
        }
    }
}

// A designer with many events is told which of them is wrong, whatever is wrong with it.
TEST(TimedEventRotation, NamesTheEventOfEachFault)
{
    const struct {
        std::string_view Schedule;
        std::string_view Line;
    } cases[] = {
        {R"([{"EventId": "other"}, {"IncludeInRotation": true, "Duration": 2}])",
         "1: the member \"StartDate\" is missing"},
        {R"([{"IncludeInRotation": true, "Duration": 2, "StartDate": "2024-02-30"}])",
         "0/StartDate: \"2024-02-30\" is not a date"},
        {R"([{"IncludeInRotation": true, "Duration": 2, "StartDate": "2030-01-01T00:00:00Z"}, {"IncludeInRotation": "yes"}])",
         "1/IncludeInRotation: expected true or false, found \"yes\""},
        {R"([{"IncludeInRotation": true, "Duration": 2, "StartDate": "2030-01-01T00:00:00Z"}, {"IncludeInRotation": true}])",
         "1: the member \"Duration\" is missing"},
        {R"([{"IncludeInRotation": true, "Duration": "long", "StartDate": "2030-01-01T00:00:00Z"}])",
         "0/Duration: expected"},
        {R"([{"IncludeInRotation": true, "Duration": 2, "StartDate": "2030-01-01T00:00:00Z"}, 5])",
         "1: expected an object, found 5"},
    };
    for (const auto& [schedule, line] : cases) {
        EXPECT_THAT(
            [&] { Server::LiveEvents::ReadSchedule("timed_event", Json::Parse(schedule), DateTime(2030, 1, 1)); },
            testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(std::string(line))))
            << schedule;
    }
}

// At either end of what the clock can hold, and with the longest turns that it can hold, the turn that runs is the one
// that counting whole turns from the first start gives, it has begun, and it ends where the game reckons its end, its
// StartDate and Duration days on: there the next begins. One that began before the first date runs from that date for
// the whole days that cover what it has left.
TEST_F(BackendCompetition, TimedEventsTakeTurnsAtTheEndsOfTheClock)
{
    const DateTime min = DateTime::MinValue();
    const DateTime max = DateTime::MaxValue();
    const std::string_view shortTurns =
        R"([{"EventId": "a", "Duration": 2, "StartDate": "0001-01-03T00:00:00Z"}, {"EventId": "b", "Duration": 3}])";
    const std::string_view fromMidday =
        R"([{"EventId": "a", "Duration": 2, "StartDate": "0001-01-03T12:00:00Z"}, {"EventId": "b", "Duration": 3}])";
    const std::string_view wholeCalendar =
        R"([{"EventId": "a", "Duration": 3652058, "StartDate": "0001-01-01T00:00:00Z"}])";
    const std::string_view fillingTheCalendar =
        R"([{"EventId": "a", "Duration": 1, "StartDate": "9999-12-31T00:00:00Z"},
            {"EventId": "b", "Duration": 3652057}])";
    const struct {
        std::string_view Rotation;
        DateTime Now;
        std::string_view Id;
        DateTime Start;
        int Duration;
    } cases[] = {
        // Of two short turns from the third day of the calendar, the first day lies in the second turn, which began
        // the day before the first: two of its three days are left.
        {shortTurns, min, "b", min, 2},
        {shortTurns, min + days(2), "a", min + days(2), 2},
        // From midday, two and a half days are left of it: it runs for three, past the half day where it would end.
        {fromMidday, min, "b", min, 3},
        {fromMidday, min + std::chrono::hours(61), "b", min, 3},
        {fromMidday, min + days(3), "a", min + std::chrono::hours(60), 2},
        // One turn as long as the calendar, from its first moment.
        {wholeCalendar, max, "a", DateTime(9999, 12, 31), 3652058},
        {wholeCalendar, min, "a", min, 3652058},
        // Two that fill it, from its last day.
        {fillingTheCalendar, min, "a", min, 1},
        {fillingTheCalendar, min + days(1), "b", min + days(1), 3652057},
        {fillingTheCalendar, max, "a", DateTime(9999, 12, 31), 1},
        {fillingTheCalendar, DateTime(9999, 12, 31) - TimeSpan::FromTicks(1), "b", min + days(1), 3652057},
    };
    int player = 0;
    for (const auto& [rotation, now, id, start, duration] : cases) {
        const std::string where = fmt::format("{} at {}", rotation, now.ToIsoString());
        Json schedule = Json::Parse(rotation);
        for (Json& event : schedule.Items()) {
            event.Set("IncludeInRotation", true);
        }
        // The backend reads a schedule once, as it first needs it.
        WriteFile("events/timed_event.json", schedule.Write());
        Client& client = Player(fmt::format("phone{}", ++player));
        const auto eventAt = [&](DateTime when) {
            client.Backend.SetClock(when);
            return Event(client, "timed_event");
        };
        const Json event = eventAt(now);
        EXPECT_EQ(event["EventId"].AsString(), id) << where;
        EXPECT_EQ(event["StartDate"].AsString(), start.ToIsoString()) << where;
        EXPECT_EQ(event["Duration"].AsInt(), duration) << where;
        const DateTime end = DateTime::Parse(event["StartDate"].AsString()) + days(event["Duration"].AsInt());
        EXPECT_LE(DateTime::Parse(event["StartDate"].AsString()), now) << where;
        if (end < max) {
            EXPECT_EQ(eventAt(end - TimeSpan::FromTicks(1)).Write(), event.Write()) << where;
            const Json next = eventAt(end);
            const DateTime nextStart = DateTime::Parse(next["StartDate"].AsString());
            EXPECT_NE(next["StartDate"], event["StartDate"]) << where;
            EXPECT_LE(nextStart, end) << where;
            EXPECT_GT(nextStart + days(next["Duration"].AsInt()), end) << where;
        }
    }
}

// The dungeon's runs and the arena's seasons repeat the first period's length; at either end of what the clock can
// hold, the period that runs still ends where the next begins, and each has a seed of its own.
TEST_F(BackendCompetition, PeriodsFollowEachOtherAtTheEndsOfTheClock)
{
    const DateTime min = DateTime::MinValue();
    const DateTime max = DateTime::MaxValue();
    const struct {
        std::string_view Start;
        std::string_view End;
        DateTime Now;
    } cases[] = {
        // Periods of three days from the third: the first day lies in one that began the day before the first.
        {"0001-01-03T00:00:00Z", "0001-01-06T00:00:00Z", min},
        {"0001-01-03T00:00:00Z", "0001-01-06T00:00:00Z", min + days(2) - TimeSpan::FromTicks(1)},
        {"2024-01-01T00:00:00Z", "2024-01-04T00:00:00Z", min},
        {"2024-01-01T00:00:00Z", "2024-01-15T00:00:00Z", min + std::chrono::hours(5)},
        {"2024-01-01T00:00:00Z", "2024-01-15T00:00:00Z", max - days(20)},
        {"2024-01-01T00:00:00Z", "2024-01-04T00:00:00Z", max},
        // As long as the calendar, less a day, from its second day.
        {"0001-01-02T00:00:00Z", "9999-12-31T23:59:59Z", min},
        {"0001-01-02T00:00:00Z", "9999-12-31T23:59:59Z", max},
    };
    int player = 0;
    for (const auto& [first, firstEnd, now] : cases) {
        for (const char* event : {"dungeon_run", "pvp"}) {
            const std::string where = fmt::format("{} {} to {} at {}", event, first, firstEnd, now.ToIsoString());
            WriteFile(fmt::format("events/{}.json", event),
                      fmt::format(R"({{"Seed": 5, "StartTime": "{}", "EndTime": "{}"}})", first, firstEnd));
            Client& client = Player(fmt::format("phone{}", ++player));
            const auto periodAt = [&](DateTime when) {
                client.Backend.SetClock(when);
                return Event(client, event);
            };
            const Json period = periodAt(now);
            const DateTime start = DateTime::Parse(period["StartTime"].AsString());
            const DateTime end = DateTime::Parse(period["EndTime"].AsString());
            const TimeSpan length = DateTime::Parse(firstEnd) - DateTime::Parse(first);
            EXPECT_LE(start, now) << where;
            // An end beyond what the clock can hold is given as its last moment.
            EXPECT_TRUE(end > now || end == max) << where;
            EXPECT_LE(end - start, length) << where;
            if (end < max) {
                EXPECT_EQ(periodAt(end - TimeSpan::FromTicks(1)).Write(), period.Write()) << where;
                const Json next = periodAt(end);
                EXPECT_EQ(next["StartTime"].AsString(), period["EndTime"].AsString()) << where;
                EXPECT_NE(next["Seed"].AsInt(), period["Seed"].AsInt()) << where;
            }
            if (start > min) {
                const Json before = periodAt(start - TimeSpan::FromTicks(1));
                EXPECT_EQ(before["EndTime"].AsString(), period["StartTime"].AsString()) << where;
                EXPECT_NE(before["Seed"].AsInt(), period["Seed"].AsInt()) << where;
            }
        }
    }
}

TEST_F(BackendCompetition, ADungeonRotationResetsOnlyItsOwnBoardAndOnlyOnce)
{
    Client& client = Player("phone");
    for (const char* statistic : {"Dungeon", "DungeonAllTime", "PvP"}) {
        client.Submit(statistic, 8);
    }
    client.Backend.MoveClock(days(3));
    client.Submit("Dungeon", 1);
    for (const int shift : {-3, 3}) {
        client.Backend.MoveClock(days(shift));
        EXPECT_EQ(client.Score("Dungeon"), 1);
    }
    EXPECT_EQ(client.Score("DungeonAllTime"), 8);
    EXPECT_EQ(client.Score("PvP"), 8);
}

TEST_F(BackendCompetition, ASeasonsEndMarksTheTopFiftyThenResetsTheBoard)
{
    Client& client = Connect();
    for (int score = 1; score <= 51; ++score) {
        client.Login(std::to_string(score));
        client.Submit("PvP", score);
    }
    const auto wasTop = [&](const char* device) {
        client.Login(device);
        return client.ReadOnly().GetOr("WasTopRank") == "1";
    };
    Clock::Advance(days(10));
    EXPECT_FALSE(wasTop("1"));
    EXPECT_TRUE(wasTop("2"));
    // The season's own record says the same.
    client.Login("1");
    EXPECT_FALSE(Json::Parse(client.ReadOnly().at("PvPSeasonEnded"))["Top"].AsBool());
    client.Login("2");
    EXPECT_TRUE(Json::Parse(client.ReadOnly().at("PvPSeasonEnded"))["Top"].AsBool());
    EXPECT_EQ(client.Score("PvP"), 0);

    client.Submit("PvP", 5);
    Clock::Advance(days(35));
    EXPECT_TRUE(wasTop("2"));
    EXPECT_FALSE(wasTop("51"));
}

// The season's end keeps each score with its season's seed and whether the player ended it at the top, from which the
// game pays the tiers that the score passed and that the player never claimed, and the season's reward, of every season
// that ended while it was away, up to the last few. Those who scored nothing are kept too, so that their game can tell
// which seasons came after its own; and no game writes the record itself.
TEST_F(BackendCompetition, ASeasonsEndKeepsEachScoreWithItsSeasonForTheLastFewSeasons)
{
    Client& steady = Player("steady");
    Client& idle = Player("idle");
    // "seed:score:top" for each season kept, the oldest first.
    const auto ended = [](Client& client) {
        const Json latest = Json::Parse(client.ReadOnly().GetOr("PvPSeasonEnded", "{}"));
        std::vector<Json> kept = latest["Earlier"].Items();
        if (!latest["Seed"].IsNull()) {
            kept.push_back(latest);
        }
        std::vector<std::string> seasons;
        for (const Json& season : kept) {
            seasons.push_back(
                fmt::format("{}:{}:{}", season["Seed"].AsInt(), season["Score"].AsInt(), season["Top"].AsBool()));
        }
        return seasons;
    };
    const auto season = [](int seed, int score, bool top) { return fmt::format("{}:{}:{}", seed, score, top); };
    std::vector<int> seeds{Event(steady, "pvp").At("Seed").AsInt()};
    const auto close = [&] {
        Clock::Advance(days(10));
        seeds.push_back(Event(steady, "pvp").At("Seed").AsInt());
        ASSERT_NE(seeds.back(), seeds[seeds.size() - 2]);
    };
    steady.Submit("PvP", 350);
    idle.Submit("PvP", 40);
    EXPECT_TRUE(ended(steady).empty());

    close();
    EXPECT_THAT(ended(steady), ElementsAre(season(seeds[0], 350, true)));
    EXPECT_THAT(ended(idle), ElementsAre(season(seeds[0], 40, true)));
    EXPECT_EQ(steady.Score("PvP"), 0);

    steady.Submit("PvP", 120);
    close();
    EXPECT_THAT(ended(steady), ElementsAre(season(seeds[0], 350, true), season(seeds[1], 120, true)));
    EXPECT_THAT(ended(idle), ElementsAre(season(seeds[0], 40, true), season(seeds[1], 0, false)));

    for (int more = 0; more < 3; ++more) {
        steady.Submit("PvP", 7);
        close();
    }
    EXPECT_THAT(ended(steady), ElementsAre(season(seeds[1], 120, true), season(seeds[2], 7, true),
                                           season(seeds[3], 7, true), season(seeds[4], 7, true)));
    const std::string kept = steady.ReadOnly().at("PvPSeasonEnded");
    EXPECT_EQ(steady.Upload({{"Ints", "new"}, {"PvPSeasonEnded", R"({"Seed":1,"Score":5000})"}}), NotAuthorized);
    EXPECT_EQ(steady.ReadOnly().at("PvPSeasonEnded"), kept);
}

} // namespace
} // namespace Qel::Services
