// The device's notification centre.
#pragma once

#include "foundation/date_time.h"

#include <string>

namespace Qel::Services {

enum class NotificationImportance { Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
};

struct Notification {
    std::string Title;
    std::string Text;
    /// On the device's own clock (Clock::LocalNow).
    DateTime FireTime;
    std::string SmallIcon;
    std::string LargeIcon;
};

class INotifications {
public:
    virtual ~INotifications() = default;

    /// Registering an id again replaces its description.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Throws std::out_of_range for a channel that was not registered.
    virtual void Send(const Notification& notification, const std::string& channelId) = 0;

    /// Drops the channel's notifications, scheduled or shown.
    virtual void CancelChannel(const std::string& channelId) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAll() = 0;
};

} // namespace Qel::Services
