// The wall clock: the one place that knows the date, so that a test can stop it and move it.
#pragma once

#include "foundation/date_time.h"

/// Safe to call from any thread. The clock belongs to the world, not to the app: it is no singleton, and keeps its
/// setting when the app restarts in process.
namespace Qel::Clock {

DateTime UtcNow();
/// What the device's own clock shows. A stopped clock is in UTC unless SetStopped was told otherwise.
DateTime LocalNow();

/// Stops the clock at `now`; from then on only Advance moves it.
void SetStopped(DateTime now, TimeSpan localOffset = {});
/// Moves the clock, stopped or running.
void Advance(TimeSpan span);
/// Goes back to the system's time.
void UseSystemTime();

} // namespace Qel::Clock
