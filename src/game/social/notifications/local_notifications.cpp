/*
 * Hands planned notifications to the device's notification centre. The constructor registers the
 * one channel that each later send names, so the object has to be built before anything is
 * scheduled.
 */
#include "game/social/notifications/local_notifications.h"

#include "services/notifications.h"

namespace Qel::LocalNotifications {

// Only a reference to the centre is kept, so the centre has to outlive this object.
LocalNotificationsAndroid::LocalNotificationsAndroid(Services::INotifications& centre) : Centre(centre)
{
    Centre.RegisterChannel({.Id = std::string(ChannelId),
                            .Name = std::string(ChannelName),
                            .Description = std::string(ChannelDescription),
                            .Importance = Services::NotificationImportance::Default});
}

void LocalNotificationsAndroid::ScheduleNotification(const std::string& title, const std::string& description,
                                                     DateTime time)
{
    Centre.Send({.Title = title,
                 .Text = description,
                 .FireTime = time,
                 .SmallIcon = std::string(SmallIcon),
                 .LargeIcon = std::string(LargeIcon)},
                std::string(ChannelId));
}

void LocalNotificationsAndroid::CancelAll()
{
    Centre.CancelAllScheduled();
    Centre.CancelAllDisplayed();
    Centre.CancelAll();
}

} // namespace Qel::LocalNotifications
