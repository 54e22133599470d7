// The popups of the calendar and of the first week.
#pragma once

#include "foundation/bus.h"
#include "game/events/store_events.h"

namespace Qel::UI {

// TODO(daily-popups): the popups themselves.
class DailyRewardsPopup {
public:
    /// Opens over the top popup, which it hides, and then calls back. Its closing leads on to the next login popup.
    static void OpenAtLogin(Callback<> onOpened)
    {
        onOpened();
        Bus::Publish(Events::LoginPopupsShown{});
    }
    /// Opens over the top popup, which it hides.
    static void Open() {}
};

class FirstWeekDailyRewardsPopup : public DailyRewardsPopup {};

} // namespace Qel::UI
