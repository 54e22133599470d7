/*
 * Switches between two states: counting down to the end of the event with the group unlocked, or
 * waiting for an event change with the group locked. The end of the countdown leads to waiting,
 * and a change message leads back to StartTimer.
 */
#include "game/liveops/timed_events/timed_event_timer.h"

#include "foundation/bus.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::TimedEvents {

void TimedEventTimer::Start()
{
    if (TimedEventsManager::Instance().IsEventActive()) {
        StartTimer();
    } else {
        SubscribeToEventChange();
        OnEventEnded();
    }
}

void TimedEventTimer::StartTimer()
{
    const auto& event = GameData::Tables().TimedEventData.Data;
    if (!event) {
        SubscribeToEventChange();
        OnEventEnded();
        return;
    }
    TimerLock->SetLocked(false);
    Countdown.Start(*this, *timerText, event->EndDate, {*this, [this] {
                                                            SubscribeToEventChange();
                                                            OnEventEnded();
                                                        }});
}

void TimedEventTimer::SubscribeToEventChange()
{
    // Drops any earlier subscription, so one change is handled once.
    EventChangedListener.Dispose();
    EventChangedListener = Bus::Subscribe<Events::OnEventChanged>(*this, [this] { OnEventChanged(); });
}

void TimedEventTimer::OnEventChanged()
{
    // Listens for one change only; if there is still no event data, StartTimer subscribes again
    // and keeps the group locked.
    EventChangedListener.Dispose();
    StartTimer();
}

void TimedEventTimer::OnEventEnded()
{
    TimerLock->SetLocked(true);
}

void TimedEventTimer::OnDestroyed()
{
    Countdown.Stop();
    EventChangedListener.Dispose();
}

} // namespace Qel::TimedEvents
