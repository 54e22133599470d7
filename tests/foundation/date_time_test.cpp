#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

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

#if defined(__linux__) && defined(CLONE_NEWTIME)
// A child in a time namespace of its own stands on a device that has slept a day since it started: there the time since
// the start runs a day ahead of the time that stops in a sleep. Its running time holds that day, as a game left open
// over a night with the lid closed must, or the night would read as a hand on the clock and the work would lose it.
TEST(Clock, TheRunningTimeCountsTheTimeThatTheDeviceSlept)
{
    constexpr double Slept = 24 * 60 * 60;
    constexpr std::string_view Offsets = "boottime 86400 0";
    Clock::UseSystemTime();
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const TimeSpan before = Clock::Running();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Below zero where the system gives no such namespace to a process without privileges.
        double ran = -1;
        if (unshare(CLONE_NEWUSER | CLONE_NEWTIME) == 0) {
            const int offsets = open("/proc/self/timens_offsets", O_WRONLY);
            const bool set =
                offsets >= 0 && write(offsets, Offsets.data(), Offsets.size()) == static_cast<ssize_t>(Offsets.size());
            const int space = open("/proc/self/ns/time_for_children", O_RDONLY);
            if (set && space >= 0 && setns(space, CLONE_NEWTIME) == 0) {
                ran = (Clock::Running() - before).TotalSeconds();
            }
        }
        [[maybe_unused]] const auto written = write(answer[1], &ran, sizeof ran);
        _exit(0);
    }
    double ran = 0;
    const auto got = read(answer[0], &ran, sizeof ran);
    waitpid(child, nullptr, 0);
    close(answer[0]);
    close(answer[1]);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof ran));
    if (ran < 0) {
        GTEST_SKIP() << "the system gives this test no time namespace of its own";
    }
    EXPECT_NEAR(ran, Slept, 60) << "the day that the device slept did not count as running time";
}
#endif

} // namespace
} // namespace Qel
