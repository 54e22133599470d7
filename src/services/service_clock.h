// The clock of a service that stands in for one with servers of its own: it goes on by the device's running time, so
// that no hand on the device's clock moves it.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Services {

/// What the device says of the time at one moment: its clock, its running time and the boot that this counts in.
struct DeviceMoment {
    DateTime Date;
    TimeSpan Running;
    std::string Boot;

    /// As Clock says now.
    static DeviceMoment Now();
};

/// A service's own clock, kept with the service's data between its uses: the date that it read at a moment of the
/// device's running time, and the boot that the running time counts in. Within that boot it goes on by the running
/// time alone, whatever the device's clock does. In another boot (the device started anew, or no moment kept yet) the
/// running times do not compare, and it takes the device's date where that is later than its own, never earlier. A
/// running time that no device has, or one far behind the kept one, is no moment of the kept boot: a tool that fakes
/// the device's clocks gave it, or gave the kept one. So it never goes back, and a hand on the device's clock moves it
/// on at most once for each start of the device.
struct ServiceClock {
    DateTime Date;
    TimeSpan Ran;
    std::string Boot;

    /// The time by this clock at `moment`, never earlier than the kept date: a moment of the same boot that came before
    /// the kept one (a request that was sent before another was carried out) reads as the kept one.
    DateTime At(const DeviceMoment& moment) const;
    /// Keeps `moment` in place of the kept one where it came later, or in another boot.
    void MoveOnTo(const DeviceMoment& moment);

    QEL_JSON(Date, Ran, Boot)

private:
    bool InTheSameBoot(const DeviceMoment& moment) const;
};

} // namespace Qel::Services
