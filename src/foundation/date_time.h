// Dates and spans of time, counted in ticks of 100 nanoseconds, with the texts they are saved as.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {

/// A signed length of time. Any std::chrono duration converts to it (`5min`). Arithmetic saturates.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;

    constexpr TimeSpan() = default;
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration)
        : Count(std::chrono::duration_cast<Duration>(duration).count())
    {
    }

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return Duration(ticks); }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return Count; }

    /// The components, as on a clock face; they carry the span's sign.
    constexpr int Days() const { return static_cast<int>(Count / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(Count % TicksPerDay / TicksPerHour); }
    constexpr int Minutes() const { return static_cast<int>(Count % TicksPerHour / TicksPerMinute); }
    constexpr int Seconds() const { return static_cast<int>(Count % TicksPerMinute / TicksPerSecond); }

    constexpr double TotalDays() const { return static_cast<double>(Count) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(Count) / TicksPerHour; }
    constexpr double TotalSeconds() const { return static_cast<double>(Count) / TicksPerSecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
    friend TimeSpan operator+(TimeSpan left, TimeSpan right);
    friend TimeSpan operator-(TimeSpan left, TimeSpan right);
    friend TimeSpan operator*(TimeSpan span, std::int64_t times);
    TimeSpan operator-() const { return Zero() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    std::int64_t Count = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment between the years 1 and 9999, in UTC unless it came from Clock::LocalNow. The default is the first moment
/// of year 1, which the game uses for "never". Arithmetic stops at the ends of the range.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws std::out_of_range unless the parts name a real moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Throws std::out_of_range outside the range.
    static DateTime FromTicks(std::int64_t ticks);
    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return Count; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Qel::DayOfWeek DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(Count % TimeSpan::TicksPerDay); }
    /// Midnight at the start of this day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    /// Keeps the day of the month, or takes the last day of a shorter month.
    DateTime AddMonths(int months) const;

    /// "MM/dd/yyyy HH:mm:ss"; fractions of a second are dropped.
    std::string ToString() const;
    /// "MM/dd/yyyy".
    std::string ToShortDateString() const;
    /// "yyyy-MM-ddTHH:mm:ss[.fffffff]Z", without trailing zeros in the fraction.
    std::string ToIsoString() const;

    /// Reads any of the three texts above. An ISO offset ("+02:00") is converted to UTC; no zone means UTC.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws std::invalid_argument where TryParse gives nothing.
    static DateTime Parse(std::string_view text);

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
    friend DateTime operator+(DateTime date, TimeSpan span);
    friend DateTime operator-(DateTime date, TimeSpan span) { return date + -span; }
    friend TimeSpan operator-(DateTime left, DateTime right) { return TimeSpan::FromTicks(left.Count - right.Count); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    std::int64_t Count = 0;
};

/// What is left of a span of `length` that began at `start`, by a clock that reads `now`: negative once it is over, and
/// never more than the length, however far the clock has been set back since it began.
TimeSpan TimeLeft(DateTime start, TimeSpan length, DateTime now);

/// Between our dates and the clocks that count from the start of 1970, UTC.
namespace TimeSpanExtensions {

DateTime UnixEpoch();
/// The time from the start of 1970 to the moment.
TimeSpan UnixTimeSpan(DateTime timeStamp);
/// The moment the span after the start of 1970.
DateTime GetDateTimeFromUnixTimeSpan(TimeSpan span);

} // namespace TimeSpanExtensions

} // namespace Qel
