// Timers and per-frame routines on the main thread.
//
// Nothing here runs in the frame that asked for it, however short the delay. Those that are due in one frame run in
// the order they were made, each at most once. What a handler throws is logged with the place that made the timer.
#pragma once

#include "foundation/callback.h"
#include "foundation/frame_time.h"

#include <source_location>

namespace Qel::Timer {

using Place = std::source_location;

enum class Repeat { No, Yes };

Subscription Start(const Callback<>& callback, double seconds, Repeat repeat, TimeMode mode = TimeMode::Scaled,
                   const Place& place = Place::current());

template <class Receiver, class Handler>
Subscription After(Receiver& owner, double seconds, Handler handler, TimeMode mode = TimeMode::Scaled,
                   const Place& place = Place::current())
{
    return Start({owner, std::move(handler)}, seconds, Repeat::No, mode, place);
}

/// The first call comes after one period.
template <class Receiver, class Handler>
Subscription Every(Receiver& owner, double seconds, Handler handler, TimeMode mode = TimeMode::Scaled,
                   const Place& place = Place::current())
{
    return Start({owner, std::move(handler)}, seconds, Repeat::Yes, mode, place);
}

/// Also at time scale 0.
template <class Receiver, class Handler>
Subscription NextFrame(Receiver& owner, Handler handler, const Place& place = Place::current())
{
    return Start({owner, std::move(handler)}, 0, Repeat::No, TimeMode::Unscaled, place);
}

/// Also at time scale 0.
template <class Receiver, class Handler>
Subscription EveryFrame(Receiver& owner, Handler handler, const Place& place = Place::current())
{
    return Start({owner, std::move(handler)}, 0, Repeat::Yes, TimeMode::Unscaled, place);
}

/// A routine: calls `step` every frame until it returns false or throws.
Subscription While(const Owner& owner, std::function<bool()> step, const Place& place = Place::current());

/// A routine of a fixed length: `onProgress` gets the share that has passed, last exactly 1, and then `onDone` runs.
Subscription During(const Owner& owner, float seconds, std::function<void(float)> onProgress, Callback<> onDone = {},
                    TimeMode mode = TimeMode::Scaled, const Place& place = Place::current());

/// Runs what is due. The frame loop calls this once a frame, after `Time::BeginFrame`.
void Tick();

/// The running timers, for finding leaks.
int Count();

} // namespace Qel::Timer
