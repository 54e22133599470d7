// The countdown to the end of the current event that its screens show: whole seconds, at most two units, days
// included, redrawn only when the number changes.
#pragma once

#include "foundation/callback.h"
#include "foundation/date_time.h"
#include "foundation/owner.h"

#include <cstdint>

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::TimedEvents {

class EventCountdown {
public:
    /// Counts down to `end` on `label`, whose text has one value, the time left, and calls `onEnded` once under a
    /// second is left. Both callbacks belong to `owner`. A countdown that runs is replaced.
    void Start(Owner& owner, Localization::LocalizedText& label, DateTime end, Callback<> onEnded);
    void Stop() { Ticker.Dispose(); }
    bool IsRunning() const { return Ticker.IsActive(); }

    /// Whole seconds, never below 0.
    static std::int64_t RemainingSeconds(DateTime end);

private:
    void Tick();
    void ShowRemaining(std::int64_t remaining);

    Localization::LocalizedText* Label = nullptr;
    DateTime EndTime;
    std::int64_t ShownSeconds = 0;
    Callback<> OnEnded;
    Subscription Ticker;
};

} // namespace Qel::TimedEvents
