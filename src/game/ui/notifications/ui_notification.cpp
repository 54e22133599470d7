/*
 * Switches a dot on or off by the state that the manager holds for its kind, once at the start and
 * again on each message of that kind. The message only names the kind; Refresh reads the state
 * itself from the manager.
 */
#include "game/ui/notifications/ui_notification.h"

#include "foundation/bus.h"
#include "game/events/ui_events.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification_manager.h"

namespace Qel::UI {

void UINotification::Start()
{
    // A screen may stop following the manager once it has started, so the subscription asks each time.
    Bus::Subscribe<Events::UpdateUINotification>(*this, [this](const Events::UpdateUINotification& message) {
        if (ReceivesEvents && message.Type == Type) {
            Refresh();
        }
    });
    // Messages sent before this dot subscribed have passed it by, so it reads the current state
    // once.
    if (ReceivesEvents) {
        Refresh();
    }
}

void UINotification::Refresh()
{
    Notification->SetActive(UINotificationManager::Instance().ShouldShowNotification(Type));
}

void UINotification::Show(bool show)
{
    Notification->SetActive(show);
}

bool UINotification::IsShown() const
{
    return Notification->IsActive();
}

Node NotificationDot(UINotificationType type, bool receivesEvents, Align place)
{
    return Embed<UINotification>([type, receivesEvents, place](UINotification& dot) {
        dot.Type = type;
        dot.ReceivesEvents = receivesEvents;
        // The badge starts inactive, so a dot that its screen drives stays hidden until Show is
        // called.
        return Box("Notification")
            .Fill()
            .IgnoresPointer()
            .Child(Kit::Badge().Anchor(place, -Kit::Space::Tight).As(dot.Notification).Inactive());
    });
}

} // namespace Qel::UI
