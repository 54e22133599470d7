/*
 * Keeps a label showing the time left until a given end and reports when it is reached. Start
 * fills the label and begins a tick on every frame; each tick asks PlayfabManager for the time
 * left again instead of counting down itself, so missed frames add no drift.
 */
#include "game/liveops/timed_events/event_countdown.h"

#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"

namespace Qel::TimedEvents {

void EventCountdown::Start(Owner& owner, Localization::LocalizedText& label, DateTime end, Callback<> onEnded)
{
    Ticker.Dispose();
    Label = &label;
    EndTime = end;
    // Zero is never drawn, so this makes the first positive value count as new, even if the
    // previous countdown stopped at the same number on another label.
    ShownSeconds = 0;
    OnEnded = std::move(onEnded);
    // Filled at once, so that the label never shows its bare text; an event that is over ends on the next frame.
    ShowRemaining(RemainingSeconds(EndTime));
    Ticker = Timer::EveryFrame(owner, [this] { Tick(); });
}

std::int64_t EventCountdown::RemainingSeconds(DateTime end)
{
    return PlayfabManager::Instance().SecondsUntil(end);
}

void EventCountdown::Tick()
{
    const std::int64_t remaining = RemainingSeconds(EndTime);
    if (remaining < 1) {
        // Stopped before the callback, so that it runs once and may start a new countdown.
        Ticker.Dispose();
        OnEnded();
        return;
    }
    ShowRemaining(remaining);
}

void EventCountdown::ShowRemaining(std::int64_t remaining)
{
    if (remaining < 1 || remaining == ShownSeconds) {
        return;
    }
    ShownSeconds = remaining;
    const StringFormat::TimeSpanFormatted text{.Time = TimeSpan::FromSeconds(static_cast<double>(remaining)),
                                               .HideSeconds = true,
                                               .ShowDays = true,
                                               .ShowValues = 2};
    Label->ChangeValues(text.ToString());
}

} // namespace Qel::TimedEvents
