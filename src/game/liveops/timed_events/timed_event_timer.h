// A countdown to the end of the current event, for the screens that show the event. While no event runs, the group it
// is given is locked.
#pragma once

#include "engine/scene/component.h"
#include "game/liveops/timed_events/event_countdown.h"

namespace Qel::UI {
class LockableUIGroup;
}

namespace Qel::TimedEvents {

class TimedEventTimer : public Component {
public:
    Ref<UI::LockableUIGroup> TimerLock;
    /// One value, the time left.
    Ref<Localization::LocalizedText> timerText;

    void Start() override;
    void OnDestroyed() override;
    /// Locks the group. A derived timer calls this first and then ends its own part.
    virtual void OnEventEnded();

private:
    void StartTimer();
    void SubscribeToEventChange();
    void OnEventChanged();

    EventCountdown Countdown;
    Subscription EventChangedListener;
};

} // namespace Qel::TimedEvents
