// The dot on a button that says something new waits behind it.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/align.h"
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
    /// A dot carries nothing beside its kind: what it is given is passed over, and it follows the manager again.
    void SetExtraData(std::string_view /*data*/) { Refresh(); }
    bool IsShown() const;
};

/// The red dot over the top right corner of its parent, or over the edge or corner given, where that corner holds what
/// tells what the parent is, such as a card's rarity. It lets the pointer through.
Node NotificationDot(UINotificationType type, bool receivesEvents = true, Align place = Align::TopRight);

} // namespace Qel::UI
