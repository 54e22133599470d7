// The dot on a button that says something new waits behind it.
#pragma once

#include "engine/scene/node.h"
#include "game/ui/notifications/ui_notification_type.h"

#include <string_view>

namespace Qel::UI {

/// Follows the manager's state of its kind, unless `ReceivesEvents` is off and its screen drives it with Show.
class UINotification : public Component {
public:
    UINotificationType Type = UINotificationType::BuildButton;
    Ref<SceneObject> Notification;
    bool ReceivesEvents = true;

    void Start() override;

    void Refresh();
    /// Past the manager.
    void Show(bool show);
    void SetType(UINotificationType type) { Type = type; }
    bool IsShown() const;
};

/// The red dot over the top right corner of its parent. It lets the pointer through.
Node NotificationDot(UINotificationType type, bool receivesEvents = true);

} // namespace Qel::UI
