// Between dates and the time since the start of 1970.
#pragma once

#include "foundation/date_time.h"

namespace Qel::TimeSpanExtensions {

inline TimeSpan UnixTimeSpan(DateTime timeStamp)
{
    return timeStamp - DateTime::UnixEpoch();
}

inline DateTime GetDateTimeFromUnixTimeSpan(TimeSpan span)
{
    return DateTime::UnixEpoch() + span;
}

} // namespace Qel::TimeSpanExtensions
