// The device's notification centre, as the planner sees it.
#pragma once

#include "foundation/date_time.h"

#include <string>
#include <string_view>

namespace Qel::Services {
class INotifications;
}

namespace Qel::LocalNotifications {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    /// At `time` of the device's own clock.
    virtual void ScheduleNotification(const std::string& title, const std::string& description, DateTime time) = 0;
    /// Scheduled and shown alike.
    virtual void CancelAll() = 0;
};

/// The game's one channel on the device's notification centre.
class LocalNotificationsAndroid final : public ILocalNotifications {
public:
    static constexpr std::string_view ChannelId = "QelNotifications";
    static constexpr std::string_view ChannelName = "Default Channel";
    static constexpr std::string_view ChannelDescription = "Generic notifications";
    static constexpr std::string_view SmallIcon = "icon_small";
    static constexpr std::string_view LargeIcon = "icon_large";

    explicit LocalNotificationsAndroid(Services::INotifications& centre);

    void ScheduleNotification(const std::string& title, const std::string& description, DateTime time) override;
    void CancelAll() override;

private:
    Services::INotifications& Centre;
};

/// For a device without notifications.
class LocalNotificationsStub final : public ILocalNotifications {
public:
    void ScheduleNotification(const std::string&, const std::string&, DateTime) override {}
    void CancelAll() override {}
};

} // namespace Qel::LocalNotifications
