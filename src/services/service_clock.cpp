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
        return Date + (moment.Running - Ran);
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

} // namespace Qel::Services
