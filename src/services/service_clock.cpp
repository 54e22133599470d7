#include "services/service_clock.h"

#include "foundation/clock.h"

#include <algorithm>

namespace Qel::Services {

DeviceMoment DeviceMoment::Now()
{
    return {Clock::UtcNow(), Clock::Running(), Clock::Boot()};
}

DateTime ServiceClock::At(const DeviceMoment& moment) const
{
    if (InTheSameBoot(moment)) {
        return Date + std::max(TimeSpan::Zero(), moment.Running - Ran);
    }
    return std::max(Date, moment.Date);
}

void ServiceClock::MoveOnTo(const DeviceMoment& moment)
{
    if (InTheSameBoot(moment) && moment.Running <= Ran) {
        return;
    }
    *this = {At(moment), moment.Running, moment.Boot};
}

bool ServiceClock::InTheSameBoot(const DeviceMoment& moment) const
{
    // Longer than any request waits for those sent before it, in this game or another on the same file, and far
    // shorter than the device's running time goes back when a faked one is read beside its own.
    constexpr TimeSpan LongestWait = std::chrono::hours(1);
    return !Boot.empty() && moment.Boot == Boot && Clock::CouldHaveRun(moment.Running) && Clock::CouldHaveRun(Ran) &&
           moment.Running >= Ran - LongestWait;
}

} // namespace Qel::Services
