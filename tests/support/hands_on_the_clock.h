// The hands on the device's clock that the game's time is tried against: back an hour, a day or a year, and on to the
// last date that a clock can hold.
#pragma once

#include "foundation/date_time.h"

#include <chrono>
#include <ostream>

namespace Qel::Testing {

struct HandOnTheClock {
    const char* Name;
    TimeSpan By;

    friend void PrintTo(const HandOnTheClock& hand, std::ostream* out) { *out << hand.Name; }
};

/// Far enough to take any clock to the last date that it can hold.
inline const TimeSpan ToTheLastDate = TimeSpan::FromTicks(DateTime::MaxValue().Ticks());

inline const HandOnTheClock HandsOnTheClock[] = {
    {"BackAnHour", -TimeSpan(std::chrono::hours(1))},
    {"BackADay", -TimeSpan(std::chrono::days(1))},
    {"BackAYear", -TimeSpan(std::chrono::days(365))},
    {"ToTheLastDate", ToTheLastDate},
};

} // namespace Qel::Testing
