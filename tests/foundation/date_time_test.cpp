#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Qel
