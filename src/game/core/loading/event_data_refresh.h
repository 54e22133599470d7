// Fetches the live events again when the first of them ends.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/callback.h"
#include "foundation/date_time.h"

namespace Qel::UI {
class ErrorPopup;
}
namespace Qel::Events {
struct ServerClockMoved;
}

namespace Qel::Loading {

/// Asks the backend for the current events and parses them into the tables. Exactly one of the callbacks follows.
void FetchEvents(Owner& owner, Callback<> onParsed, Callback<> onFailed);

class EventDataRefresh : public Owner {
public:
    /// Also fetches them again when the device's clock is set back to before the periods that they hold began, also
    /// from the last date, where no refresh is due, and once the answer on its way is in: the backend then answers
    /// with the periods of the moved clock, so that no countdown reads more than its period.
    EventDataRefresh();

    /// In server time. The earliest pending time is the one that counts.
    void AddRefreshTime(DateTime time);
    /// Publishes EventDataUpdated, or shows an error whose Retry comes back here. A refresh that failed is tried again
    /// a minute later, also when the player has sent the error away.
    void Refresh();

private:
    void RefreshIfDue();
    void OnClockMoved(const Events::ServerClockMoved& moved);
    void OnRefreshed();
    void OnFailed();

    DateTime FirstRefreshTime;
    bool IsTimeSet = false;
    bool IsRefreshing = false;
    /// The clock moved while a refresh was on its way.
    bool LookAgainWhenRefreshed = false;
    Subscription RefreshTimer;
    /// Failures while it is up show no other.
    Ref<UI::ErrorPopup> FailurePopup;
};

} // namespace Qel::Loading
