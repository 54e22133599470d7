// The wall clock: the one place that knows the date and how long the device has run, so that a test can stop both and
// move them.
#pragma once

#include "foundation/date_time.h"

#include <string>

/// Safe to call from any thread. The clock belongs to the world, not to the app: it is no singleton, and keeps its
/// setting when the app restarts in process.
namespace Qel::Clock {

DateTime UtcNow();
/// What the device's own clock shows. A stopped clock is in UTC unless SetStopped was told otherwise.
DateTime LocalNow();

/// How long the device has been running, from a moment of its own: a steady clock that goes on while the game is
/// paused or hidden, and while the device sleeps, and that no hand on the device's clock moves. Only its differences
/// mean anything.
TimeSpan Running();
/// Which run of the device the running time counts from: two running times compare only within one. A device started
/// anew, or another device, counts from a moment of its own. Never empty.
std::string Boot();
/// The run that the system names `systemId`, in which the device has been running for `running`. Where the system
/// names none, or gives a running time that no device has (CouldHaveRun), this start of the game counts as a run of
/// its own: its running times compare with each other, and never with those of another start.
std::string NameOfBoot(std::string systemId, TimeSpan running);
/// Whether a device could have been running for `running` since it started: no device runs twenty years without
/// starting anew. A tool that fakes the clock may give the date's own seconds since 1970 as the time since the start,
/// which is no time that passed.
bool CouldHaveRun(TimeSpan running);

/// Stops the clock at `now`; from then on only Advance and MoveByHand move it.
void SetStopped(DateTime now, TimeSpan localOffset = {});
/// Lets time pass, the clock stopped or running: the date and the running time move on together. Time cannot pass
/// backwards, so a span below zero is the device's clock set back by hand: it moves the date alone.
void Advance(TimeSpan span);
/// Sets the device's clock by hand, forward or back: the date moves, and the running time does not.
void MoveByHand(TimeSpan span);
/// Starts the device anew, in a boot of its own: the running time counts from zero again, and the date goes on.
void Reboot();
/// Goes back to the system's time.
void UseSystemTime();

} // namespace Qel::Clock
