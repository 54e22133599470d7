/*
 * Keeps one shared list of timed callbacks and runs the due ones from Tick. Start appends an entry
 * and returns a subscription to it; Tick walks the list by index, fires what is due and then
 * erases the entries whose handler is gone. While and During sit on top of this: both wrap their
 * step in a repeating entry without delay, which ends through its own subscription.
 */
#include "foundation/timer.h"

#include "foundation/log.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <vector>

namespace Qel::Timer {
namespace {

/// Frame lengths are floats, so thirty frames of 1/30 s may sum to a hair under a second.
constexpr double Tolerance = 1e-5;

// A null Handler marks an ended entry: Tick passes over it, Count leaves it out, and the sweep at
// the end of Tick erases it.
struct Entry : Detail::Connection {
    double Period = 0;
    double DueAt = 0;
    std::int64_t MadeInFrame = 0;
    Repeat Repeats = Repeat::No;
    TimeMode Mode = TimeMode::Scaled;
    Place MadeAt;
};

struct Schedule {
    std::vector<std::shared_ptr<Entry>> Entries;
};

void Fire(Entry& entry, double now)
{
    // This copy keeps the function alive during the call, since the reset below drops the entry's
    // own reference first.
    const std::shared_ptr<void> handler = entry.Handler;
    if (entry.Repeats == Repeat::No) {
        entry.Handler.reset();
    } else {
        // Keeps the beat over ordinary frames, but does not make up for the periods that a long one swallowed.
        entry.DueAt += entry.Period;
        // With a period of 1 s and a due time of 10, a call at 10.2 sets 11. A call at 12.5 would
        // also set 11, which has passed, so it sets 13.5.
        if (entry.DueAt <= now) {
            entry.DueAt = now + entry.Period;
        }
    }
    Guarded(*static_cast<Callback<>::Function*>(handler.get()), entry.MadeAt);
}

/// Calls `step` every frame with the routine's own subscription, so that it can end itself.
Subscription StartRoutine(const Owner& owner, std::function<void(Subscription&)> step, const Place& place)
{
    // The step needs a subscription that exists only after EveryFrame returns, so the lambda
    // shares a slot that is filled afterwards. Tick skips entries in the frame that made them, so
    // the slot is filled before the first step.
    const auto self = std::make_shared<Subscription>();
    const auto run = [self, step = std::move(step), place] {
        if (!Guarded([&] { step(*self); }, place)) {
            self->Dispose();
        }
    };
    *self = EveryFrame(owner, run, place);
    return *self;
}

} // namespace

Subscription Start(const Callback<>& callback, double seconds, Repeat repeat, TimeMode mode, const Place& place)
{
    const auto entry = std::make_shared<Entry>(Entry{
        {callback.GetFunction()}, seconds, Time::Elapsed(mode) + seconds, Time::FrameCount(), repeat, mode, place});
    Singleton<Schedule>().Entries.push_back(entry);
    const Subscription subscription(entry);
    callback.GetLifetime().Hold(subscription);
    return subscription;
}

Subscription While(const Owner& owner, std::function<bool()> step, const Place& place)
{
    const auto advance = [step = std::move(step)](Subscription& self) {
        if (!step()) {
            self.Dispose();
        }
    };
    return StartRoutine(owner, advance, place);
}

Subscription During(const Owner& owner, float seconds, std::function<void(float)> onProgress, Callback<> onDone,
                    TimeMode mode, const Place& place)
{
    const auto advance = [=, start = Time::Elapsed(mode)](Subscription& self) {
        const double passed = Time::Elapsed(mode) - start;
        // A length of 0 is over at the first step, so the division below is not reached.
        const bool isOver = passed + Tolerance >= seconds;
        onProgress(isOver ? 1.0f : static_cast<float>(passed / seconds));
        // If onProgress has ended the routine itself, onDone does not run.
        if (isOver && self.IsActive()) {
            self.Dispose();
            onDone();
        }
    };
    return StartRoutine(owner, advance, place);
}

void Tick()
{
    auto& entries = Singleton<Schedule>().Entries;
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::Elapsed(TimeMode::Scaled);
    const double unscaled = Time::Elapsed(TimeMode::Unscaled);
    // By index, because handlers add timers.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The reference survives growth of the vector, because the entry lives on the heap behind
        // a shared_ptr.
        Entry& entry = *entries[i];
        const double now = entry.Mode == TimeMode::Scaled ? scaled : unscaled;
        if (entry.Handler && entry.MadeInFrame != frame && now + Tolerance >= entry.DueAt) {
            Fire(entry, now);
        }
    }
    // Erasing waits until the loop is done, so that no index shifts under it.
    std::erase_if(entries, [](const auto& entry) { return !entry->Handler; });
}

int Count()
{
    const auto& entries = Singleton<Schedule>().Entries;
    return static_cast<int>(std::ranges::count_if(entries, [](const auto& entry) { return !!entry->Handler; }));
}

} // namespace Qel::Timer
