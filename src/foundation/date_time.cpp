/*
 * Does the calendar arithmetic and the reading and writing of texts for spans and dates, both held
 * as one count of ticks. A date counts from midnight on 1 January of year 1, and std::chrono
 * supplies the calendar once that count is shifted to 1970. Both TryParse methods run a Scanner
 * over the trimmed text and ask only at the end whether it succeeded. Sums of spans saturate, and
 * a date plus a span is clamped to the valid range, whereas building a date from bad parts or
 * ticks throws.
 */
#include "foundation/date_time.h"

#include "foundation/numbers.h"
#include "foundation/string_utility.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Qel {
namespace {

constexpr int LastYear = 9999;
constexpr int MonthsPerYear = 12;
constexpr int FractionDigits = 7;
// The days from 1 January of year 1 to 1 January 1970; adding or subtracting them converts between
// our day count and that of std::chrono.
constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t DaysInRange = 3'652'059;
// The last tick of 31 December 9999, as the first day is number 0.
constexpr std::int64_t LastTick = DaysInRange * TimeSpan::TicksPerDay - 1;

TimeSpan FromUnits(double count, std::int64_t ticksPerUnit)
{
    // Rounds to the nearest tick, so that a product just below a whole number through
    // floating-point error does not lose one.
    return TimeSpan::FromTicks(TruncateToInt64(std::round(count * static_cast<double>(ticksPerUnit))));
}

std::chrono::sys_days ToSystemDays(std::int64_t ticks)
{
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

std::chrono::year_month_day ToCalendar(std::int64_t ticks)
{
    return ToSystemDays(ticks);
}

bool IsRealDay(int year, int month, int day)
{
    // The month must be checked before DaysInMonth is called, because that throws for a month
    // outside 1 to 12.
    return year >= 1 && year <= LastYear && month >= 1 && month <= MonthsPerYear && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

std::optional<TimeSpan> ToTimeOfDay(int hour, int minute, int second)
{
    // Neither 24:00 nor a leap second is accepted.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    return std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
}

/// Walks a text from left to right. A failed read is remembered, so a parser checks once, at its end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : Rest(text) {}

    bool AtEnd() const { return Rest.empty(); }
    bool Succeeded() const { return !Failed && AtEnd(); }

    bool Accept(char wanted)
    {
        const bool found = Rest.starts_with(wanted);
        Rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Accept must run even after an earlier failure; `|=` does not short-circuit, so the scan goes
    // on.
    void Expect(char wanted) { Failed |= !Accept(wanted); }

    // Takes at most `maxDigits` digits and leaves the rest to the next read: from "123" with a
    // limit of 2 it returns 12 and leaves "3". No digit at all is a failure.
    int Number(int maxDigits)
    {
        Failed |= !AtDigit();
        int value = 0;
        for (int count = 0; count < maxDigits && AtDigit(); ++count) {
            value = value * 10 + TakeDigit();
        }
        return value;
    }

    /// "H:mm[:ss[.fraction]]".
    TimeSpan TimeOfDay()
    {
        const int hour = Number(2);
        Expect(':');
        const int minute = Number(2);
        // Hour and minute are read into locals first, because the order in which arguments are
        // evaluated is unspecified; just one argument here may read the text.
        const std::optional<TimeSpan> time = ToTimeOfDay(hour, minute, Accept(':') ? Number(2) : 0);
        Failed |= !time;
        return time.value_or(TimeSpan()) + (Accept('.') ? Fraction() : TimeSpan());
    }

    /// "Z", "+hh[:mm]", "-hh[:mm]" or nothing.
    TimeSpan ZoneOffset()
    {
        const bool behind = Accept('-');
        if (!behind && !Accept('+')) {
            Accept('Z');
            return {};
        }
        const int hour = Number(2);
        // The colon is optional, so "+05:30" and "+0530" are equal, and "+05" has zero minutes.
        const std::optional<TimeSpan> offset = ToTimeOfDay(hour, Accept(':') || AtDigit() ? Number(2) : 0, 0);
        Failed |= !offset;
        return offset.value_or(TimeSpan()) * (behind ? -1 : 1);
    }

private:
    bool AtDigit() const { return !Rest.empty() && Rest.front() >= '0' && Rest.front() <= '9'; }

    int TakeDigit()
    {
        const int digit = Rest.front() - '0';
        Rest.remove_prefix(1);
        return digit;
    }

    TimeSpan Fraction()
    {
        Failed |= !AtDigit();
        std::int64_t ticks = 0;
        // Each digit weighs a tenth of the one before: "25" gives 2,000,000 + 500,000 ticks, a
        // quarter of a second. After the seventh digit the weight is 0, so further digits are read
        // but add nothing.
        for (std::int64_t weight = TimeSpan::TicksPerSecond / 10; AtDigit(); weight /= 10) {
            ticks += TakeDigit() * weight;
        }
        return TimeSpan::FromTicks(ticks);
    }

    std::string_view Rest;
    bool Failed = false;
};

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return FromUnits(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return FromUnits(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return FromUnits(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromDays(double days)
{
    return FromUnits(days, TicksPerDay);
}

std::string TimeSpan::ToString() const
{
    // The sign is written once for the whole span, from the count itself, as the leading
    // components may be zero; the parts below are therefore written without theirs.
    std::string text = Count < 0 ? "-" : "";
    if (Days() != 0) {
        text += fmt::format("{}.", std::abs(Days()));
    }
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const std::int64_t fraction = std::abs(Count % TicksPerSecond); fraction != 0) {
        // Padded with zeros to seven digits, so 500,000 ticks read ".0500000" and not ".5".
        text += fmt::format(".{:0{}}", fraction, FractionDigits);
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text)
{
    constexpr int MaxDayDigits = 8;
    Scanner scanner(TrimView(text));
    const bool negative = scanner.Accept('-');
    TimeSpan span;
    // A dot before the first colon ends a day count, as in "1.02:03:04"; in "02:03:04.5" it begins
    // the fraction. With no dot, find gives npos, which is never the smaller.
    if (text.find('.') < text.find(':')) {
        span = FromTicks(TicksPerDay) * scanner.Number(MaxDayDigits);
        scanner.Expect('.');
    }
    span += scanner.TimeOfDay();
    if (!scanner.Succeeded()) {
        return std::nullopt;
    }
    // The minus covers the days and the time together: "-1.12:00:00" is minus 36 hours.
    return negative ? -span : span;
}

TimeSpan operator+(TimeSpan left, TimeSpan right)
{
    return TimeSpan::FromTicks(SaturatingAdd(left.Count, right.Count));
}

TimeSpan operator-(TimeSpan left, TimeSpan right)
{
    return TimeSpan::FromTicks(SaturatingSubtract(left.Count, right.Count));
}

TimeSpan operator*(TimeSpan span, std::int64_t times)
{
    return TimeSpan::FromTicks(SaturatingMultiply(span.Count, times));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::optional<TimeSpan> time = ToTimeOfDay(hour, minute, second);
    if (!time || !IsRealDay(year, month, day)) {
        throw std::out_of_range(fmt::format("No such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    const std::chrono::sys_days days = std::chrono::year(year) / month / day;
    // For 1 January 1970 std::chrono counts 0 days, so the result is DaysBeforeUnixEpoch whole
    // days plus the time of day.
    Count = (days.time_since_epoch().count() + DaysBeforeUnixEpoch) * TimeSpan::TicksPerDay + time->Ticks();
}

DateTime DateTime::FromTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > LastTick) {
        throw std::out_of_range(fmt::format("No date has {} ticks", ticks));
    }
    DateTime date;
    date.Count = ticks;
    return date;
}

DateTime DateTime::MaxValue()
{
    return FromTicks(LastTick);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > MonthsPerYear) {
        throw std::out_of_range(fmt::format("No such month: {}", month));
    }
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const
{
    return static_cast<int>(ToCalendar(Count).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(ToCalendar(Count).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(ToCalendar(Count).day()));
}

int DateTime::DayOfYear() const
{
    // 1 January is 0 days after itself, hence the 1 added.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const
{
    // The cast relies on DayOfWeek starting at Sunday as 0, as c_encoding does; its members must
    // keep their order.
    return static_cast<Qel::DayOfWeek>(std::chrono::weekday(ToSystemDays(Count)).c_encoding());
}

DateTime DateTime::AddMonths(int months) const
{
    // Counts months from year 0, with January as 0. One month after 31 January 2024 is 2024 * 12 +
    // 0 + 1 = 24289, which splits into year 2024 and remainder 1, February; the day then drops
    // from 31 to 29.
    const int target = SaturatingAdd(Year() * MonthsPerYear + Month() - 1, months);
    const int year = target / MonthsPerYear;
    if (year < 1 || year > LastYear) {
        return year < 1 ? MinValue() : MaxValue();
    }
    const int month = target % MonthsPerYear + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

std::string DateTime::ToString() const
{
    return fmt::format("{} {:02}:{:02}:{:02}", ToShortDateString(), Hour(), Minute(), Second());
}

std::string DateTime::ToShortDateString() const
{
    return fmt::format("{:02}/{:02}/{:04}", Month(), Day(), Year());
}

std::string DateTime::ToIsoString() const
{
    std::string time = TimeOfDay().ToString();
    // Zeros are cut only behind a fraction, or "10:00:00" would lose its seconds. ToString writes
    // a fraction only when it is not zero, so a digit always remains after the dot.
    if (time.find('.') != std::string::npos) {
        time.erase(time.find_last_not_of('0') + 1);
    }
    return fmt::format("{:04}-{:02}-{:02}T{}Z", Year(), Month(), Day(), time);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    Scanner scanner(TrimView(text));
    const int first = scanner.Number(4);
    // The first separator decides the order of the parts: "03/04/2024" is 4 March, and
    // "2024-03-04" is the same day.
    const bool monthFirst = scanner.Accept('/');
    if (!monthFirst) {
        scanner.Expect('-');
    }
    const int second = scanner.Number(2);
    scanner.Expect(monthFirst ? '/' : '-');
    const int third = scanner.Number(monthFirst ? 4 : 2);
    const auto [year, month, day] = monthFirst ? std::tuple(third, first, second) : std::tuple(first, second, third);

    TimeSpan time;
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        time = scanner.TimeOfDay();
        // Local time is UTC plus the offset, so the offset is taken away. "01:00+02:00" leaves
        // minus one hour, which moves the date to the day before.
        time -= scanner.ZoneOffset();
    }
    // The day is checked before the constructor sees it, so a text such as "2023-02-29" gives
    // nothing rather than an exception.
    if (!scanner.Succeeded() || !IsRealDay(year, month, day)) {
        return std::nullopt;
    }
    return DateTime(year, month, day) + time;
}

DateTime DateTime::Parse(std::string_view text)
{
    if (const std::optional<DateTime> date = TryParse(text)) {
        return *date;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

DateTime operator+(DateTime date, TimeSpan span)
{
    // The saturating sum cannot wrap round, so a huge span still lands on the proper end of the
    // range and FromTicks does not throw.
    return DateTime::FromTicks(std::clamp<std::int64_t>(SaturatingAdd(date.Count, span.Ticks()), 0, LastTick));
}

TimeSpan TimeLeft(DateTime start, TimeSpan length, DateTime now)
{
    // Ten minutes begun at 12:00 leave minus two at 12:12.
    return now < start ? length : length - (now - start);
}

DateTime TimeSpanExtensions::UnixEpoch()
{
    return DateTime::FromTicks(DaysBeforeUnixEpoch * TimeSpan::TicksPerDay);
}

TimeSpan TimeSpanExtensions::UnixTimeSpan(DateTime timeStamp)
{
    return timeStamp - UnixEpoch();
}

DateTime TimeSpanExtensions::GetDateTimeFromUnixTimeSpan(TimeSpan span)
{
    return UnixEpoch() + span;
}

} // namespace Qel
