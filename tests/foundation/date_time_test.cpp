#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string_view>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

/// Set, the test program fakes the device's clocks as a tool that a player may start the game with does: where it is
/// asked how long the device has run, it answers with the seconds since 1970 of the date that it fakes.
std::atomic<bool> FakingTheClocks = false;

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* now)
{
    using Reader = int (*)(clockid_t, timespec*);
    static const Reader system = reinterpret_cast<Reader>(dlsym(RTLD_NEXT, "clock_gettime"));
    if (FakingTheClocks && (clock == CLOCK_BOOTTIME || clock == CLOCK_MONOTONIC)) {
        return system(CLOCK_REALTIME, now);
    }
    return system(clock, now);
}

namespace Qel {
namespace {

using namespace std::chrono_literals;

TEST(DateTime, CountsTicksFromYearOne)
{
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31, 5).AddMonths(2), DateTime(2024, 2, 29, 5));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, CountsFromTheUnixEpochBothWays)
{
    const DateTime moment = DateTime(2030, 1, 7, 9) + TimeSpan::FromTicks(1);
    EXPECT_EQ(TimeSpanExtensions::UnixTimeSpan(DateTime(1970, 1, 1)), TimeSpan::Zero());
    EXPECT_EQ(TimeSpanExtensions::UnixTimeSpan(DateTime(1970, 1, 2, 0, 0, 1)), TimeSpan(24h + 1s));
    EXPECT_EQ(TimeSpanExtensions::GetDateTimeFromUnixTimeSpan(TimeSpanExtensions::UnixTimeSpan(moment)), moment)
        << "to the tick";
    EXPECT_EQ(TimeSpanExtensions::GetDateTimeFromUnixTimeSpan(TimeSpan(-1s)), DateTime(1969, 12, 31, 23, 59, 59));
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange)
{
    EXPECT_EQ(DateTime() - 1h, DateTime());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
}

TEST(DateTime, TimeLeftNeverExceedsTheLengthHoweverFarTheClockGoesBack)
{
    const DateTime start(2030, 1, 7, 9);
    const TimeSpan length = std::chrono::seconds(17);
    const std::pair<DateTime, TimeSpan> cases[] = {
        {start, length},
        {start + std::chrono::seconds(10), std::chrono::seconds(7)},
        {start + std::chrono::seconds(20), -std::chrono::seconds(3)},
        {start - std::chrono::hours(24), length},
        {DateTime::MinValue(), length},
        {DateTime::MaxValue(), length - (DateTime::MaxValue() - start)},
    };
    for (const auto& [now, left] : cases) {
        EXPECT_EQ(TimeLeft(start, length, now), left) << now.ToIsoString();
    }
}

TEST(DateTime, ReadsItsTextsAndRefusesOthers)
{
    const DateTime date(2024, 3, 9, 7, 5, 30);
    EXPECT_EQ((date + 250ms).ToString(), "03/09/2024 07:05:30");
    EXPECT_EQ((date + 250ms).ToIsoString(), "2024-03-09T07:05:30.25Z");
    EXPECT_EQ(DateTime::Parse("2024-03-09T07:05:30.250000000Z"), date + 250ms);
    EXPECT_EQ(DateTime::Parse("03/09/2024"), date.Date());
    for (const char* text :
         {"03/09/2024 07:05:30", "2024-03-09T07:05:30", "2024-03-09T09:35:30+02:30", " 2024-03-08T23:05:30-08:00 "}) {
        EXPECT_EQ(DateTime::TryParse(text), date) << text;
    }
    for (const char* text : {"", "soon", "13/09/2024", "2024-02-30", "2024-03-09T24:00:00", "2024-03-09T07:05:30Zx"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(TimeSpan, TextsRoundTrip)
{
    const std::pair<TimeSpan, const char*> cases[] = {
        {0s, "00:00:00"}, {26h + 5min, "1.02:05:00"}, {-1500ms, "-00:00:01.5000000"}};
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::TryParse(text), span);
    }
}

// A failed comparison of times says them as they read, to the tick, rather than as their bytes.
TEST(DateTime, AFailedComparisonSaysTheTimes)
{
    EXPECT_EQ(testing::PrintToString(DateTime(2030, 1, 7) + 9h + TimeSpan::FromTicks(1)),
              "2030-01-07T09:00:00.0000001Z");
    EXPECT_EQ(testing::PrintToString(std::optional(DateTime::MinValue())), "(0001-01-01T00:00:00Z)");
    EXPECT_EQ(testing::PrintToString(TimeSpan(-1500ms)), "-00:00:01.5000000");
}

TEST(Clock, AStoppedClockMovesOnlyWhenAdvanced)
{
    Clock::SetStopped(DateTime(2030, 1, 1), 2h);
    Clock::Advance(24h);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 2));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2030, 1, 2, 2));
    Clock::UseSystemTime();
    EXPECT_NEAR((Clock::UtcNow() - TimeSpanExtensions::UnixEpoch()).TotalSeconds(),
                static_cast<double>(std::time(nullptr)), 60);
}

// A tool that fakes the clocks where the game asks for them reaches the date, and not the time that the device has run.
TEST(Clock, TheRunningTimeIsNoneOfAClockToolsFaking)
{
    Clock::UseSystemTime();
    const TimeSpan before = Clock::Running();
    const std::string boot = Clock::Boot();
    FakingTheClocks = true;
    const TimeSpan faked = Clock::Running();
    const std::string bootFaked = Clock::Boot();
    FakingTheClocks = false;
    EXPECT_LT((faked - before).TotalSeconds(), 60)
        << "the running time leapt " << (faked - before).TotalDays() << " days";
    EXPECT_EQ(bootFaked, boot);
}

// A child in a time namespace of its own stands on a device that has slept a day since it started: there the time since
// the start runs a day ahead of the time that stops in a sleep. Its running time holds that day, as a game left open
// over a night with the lid closed must, or the night would read as a hand on the clock and the work would lose it.
// The namespace needs no privilege, only a system that gives one; where it gives none, the test fails and says which
// step the system refused.
TEST(Clock, TheRunningTimeCountsTheTimeThatTheDeviceSlept)
{
    constexpr double Slept = 24 * 60 * 60;
    constexpr std::string_view Offsets = "boottime 86400 0";
    struct Answer {
        double Ran = 0;
        /// The step that the system refused, and why; empty when the child read its running time.
        std::array<char, 160> Refused{};
    };
    Clock::UseSystemTime();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const TimeSpan before = Clock::Running();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Answer answer;
        const auto refuse = [&answer](const char* step) {
            std::snprintf(answer.Refused.data(), answer.Refused.size(), "%s: %s", step, std::strerror(errno));
        };
        int offsets = -1;
        int space = -1;
        if (unshare(CLONE_NEWUSER | CLONE_NEWTIME) != 0) {
            refuse("unshare(CLONE_NEWUSER | CLONE_NEWTIME)");
        } else if ((offsets = open("/proc/self/timens_offsets", O_WRONLY)) < 0) {
            refuse("open(/proc/self/timens_offsets)");
        } else if (write(offsets, Offsets.data(), Offsets.size()) != static_cast<ssize_t>(Offsets.size())) {
            refuse("write(\"boottime 86400 0\") to /proc/self/timens_offsets");
        } else if ((space = open("/proc/self/ns/time_for_children", O_RDONLY)) < 0) {
            refuse("open(/proc/self/ns/time_for_children)");
        } else if (setns(space, CLONE_NEWTIME) != 0) {
            refuse("setns(time_for_children, CLONE_NEWTIME)");
        } else {
            answer.Ran = (Clock::Running() - before).TotalSeconds();
        }
        [[maybe_unused]] const auto written = write(pipeEnds[1], &answer, sizeof answer);
        _exit(0);
    }
    Answer answer;
    const auto got = read(pipeEnds[0], &answer, sizeof answer);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof answer)) << "the child that stands on a slept device gave no answer";
    if (answer.Refused[0] != '\0') {
        FAIL() << "this test needs a time namespace of its own, which the system refused: " << answer.Refused.data();
    }
    EXPECT_NEAR(answer.Ran, Slept, 60) << "the day that the device slept did not count as running time";
}

} // namespace
} // namespace Qel
