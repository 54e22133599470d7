// Works out which notification dots should show.
#pragma once

#include "foundation/singleton.h"
#include "game/ui/notifications/ui_notification_type.h"

namespace Qel::UI {

// TODO(notifications): only what the popups call is here so far.
class UINotificationManager {
public:
    static UINotificationManager& Instance() { return Singleton<UINotificationManager>(); }

    void Refresh() {}
    void SetShowNotification(UINotificationType, bool /*show*/, bool /*sendEvent*/) {}
};

} // namespace Qel::UI
