// The short texts in which every screen shows counts, ratios, levels and lengths of time.
#pragma once

#include "foundation/date_time.h"

#include <string>
#include <string_view>

namespace Qel {

class StringFormat {
public:
    static constexpr int AllUnits = 99;

    /// A span in the player's language: "1h 30m". Units that are zero are left out; a span with none, or one that has
    /// run out, reads "0s", so that the sentence around it never has a gap.
    struct TimeSpanFormatted {
        TimeSpan Time;
        /// Anything under a minute then reads as one minute.
        bool HideSeconds = false;
        /// Without it, days count into the hours.
        bool ShowDays = false;
        /// The most units shown.
        int ShowValues = AllUnits;

        std::string ToString() const;
    };

    /// A span as on a stopwatch: "1:15", "1:02:05".
    struct TimeSpanWithSeparator {
        TimeSpan Time;
        std::string Separator;

        std::string ToString() const;
    };

    /// Levels are kept from 0 and shown from 1.
    static std::string GetLevel(int level);
    /// "9999", "12.3K", "1234K". Never rounds up.
    static std::string GetNumber(int number);
    static std::string GetNumber(float number);
    /// 0.125 gives "12.5%".
    static std::string GetPercent(float value);
    /// 0.125 gives "13".
    static std::string GetPercentNoSign(float value);
    static std::string GetTime(TimeSpan timespan, bool hideSeconds = false, bool showDays = false,
                               int showValues = AllUnits);
    static std::string GetTimeTimer(TimeSpan timespan, std::string_view separator = ":");
};

} // namespace Qel
