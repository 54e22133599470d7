/*
 * Turns numbers, ratios and lengths of time into display text. Large numbers are cut down to
 * thousands, while the static time functions fill one of the two span structs and call its
 * ToString. The unit texts come from LocalizationManager under keys held in the game settings, so
 * both must be ready before a TimeSpanFormatted is written out.
 */
#include "game/core/format/string_format.h"

#include "foundation/format.h"
#include "foundation/numbers.h"
#include "game/core/localization/localization_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

#include <cmath>

namespace Qel {
namespace {

constexpr int Thousand = 1000;
constexpr int FirstShortened = 10'000;
constexpr int FirstWithoutDecimal = 100'000;

template <class Number>
std::string Shorten(Number number)
{
    // Infinity stays infinite however often it is divided, so without this check the recursion
    // below would not end. Negative numbers leave here too, unshortened.
    if (number < FirstShortened || !std::isfinite(static_cast<double>(number))) {
        return FormatNumber(number);
    }
    if (number >= FirstWithoutDecimal) {
        return Shorten<Number>(number / Thousand) + "K";
    }
    // Cutting to tenths before formatting keeps 12,399 at 12.3K, where rounding would show 12.4K.
    const double tenths = std::trunc(static_cast<double>(number) / Thousand * 10);
    return FormatNumber(tenths / 10) + "K";
}

int WholeHours(TimeSpan span)
{
    return FloorToInt(static_cast<float>(span.TotalHours()));
}

} // namespace

std::string StringFormat::TimeSpanFormatted::ToString() const
{
    std::string text;
    int written = 0;
    // Called from the largest unit down. A zero unit does not use up the limit: with ShowValues at
    // 2, 1 h 0 min 5 s shows the hours and the seconds.
    const auto write = [&](std::string_view formatKey, int number) {
        if (number >= 1 && written < ShowValues) {
            text += Format(LocalizationManager::Instance().GetText(formatKey), number);
            ++written;
        }
    };

    const Settings::GeneralGameSettings& settings = GameSettingsHolder::Instance().GameSettings;
    if (ShowDays && Time.Days() >= 1) {
        write(settings.LocalizationKeyTimeDays, FloorToInt(static_cast<float>(Time.TotalDays())));
    }
    write(settings.LocalizationKeyTimeHours, ShowDays ? Time.Hours() : WholeHours(Time));
    write(settings.LocalizationKeyTimeMinutes, Time.Minutes());
    if (!HideSeconds) {
        write(settings.LocalizationKeyTimeSeconds, Time.Seconds());
    } else if (written == 0) {
        // Reached when neither days, hours nor minutes were written, so a span that has run out
        // also reads as one minute here.
        write(settings.LocalizationKeyTimeMinutes, 1);
    }
    if (written == 0 && ShowValues > 0) {
        text = Format(LocalizationManager::Instance().GetText(settings.LocalizationKeyTimeSeconds), 0);
    }
    // Drops the leading space that a unit's text may bring along to part it from the unit before.
    return text.erase(0, text.find_first_not_of(' '));
}

std::string StringFormat::TimeSpanWithSeparator::ToString() const
{
    if (Time.TotalHours() >= 1) {
        // Days count into the hours, so 25 hours read 25:00:00.
        return fmt::format("{1}{0}{2:02}{0}{3:02}", Separator, WholeHours(Time), Time.Minutes(), Time.Seconds());
    }
    return fmt::format("{}{}{:02}", Time.Minutes(), Separator, Time.Seconds());
}

std::string StringFormat::GetLevel(int level)
{
    // Saturates, so the highest int stays as it is instead of overflowing.
    return std::to_string(SaturatingAdd(level, 1));
}

std::string StringFormat::GetNumber(int number)
{
    return Shorten(number);
}

std::string StringFormat::GetNumber(float number)
{
    return Shorten(number);
}

std::string StringFormat::GetPercent(float value)
{
    return Format("{0:0.##}%", value * 100);
}

std::string StringFormat::GetPercentNoSign(float value)
{
    return Format("{0:0}", value * 100);
}

std::string StringFormat::GetTime(TimeSpan timespan, bool hideSeconds, bool showDays, int showValues)
{
    return TimeSpanFormatted{timespan, hideSeconds, showDays, showValues}.ToString();
}

std::string StringFormat::GetTimeTimer(TimeSpan timespan, std::string_view separator)
{
    return TimeSpanWithSeparator{timespan, std::string(separator)}.ToString();
}

} // namespace Qel
