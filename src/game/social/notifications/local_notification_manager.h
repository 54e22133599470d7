// Plans the device's notifications while the game is paused: one for each timer that the player waits on, spread out
// so that they do not arrive in a burst, and then plain reminders to come back. Resuming cancels them all.
#pragma once

#include "engine/scene/component.h"
#include "foundation/date_time.h"
#include "game/gamedata/local_notification_data.h"
#include "game/social/notifications/local_notifications.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::GameData {
struct ConfigurationData;
}

namespace Qel::LocalNotifications {

class LocalNotificationManager : public Component {
public:
    struct LocalNotification {
        std::shared_ptr<GameData::LocalNotificationData> Data;
        /// On the device's own clock.
        DateTime Time;
        std::vector<std::string> CustomStringParams;

        std::string GetTitle() const;
        /// Each value is looked up as a key first, so that names become texts and numbers stay as they are.
        std::string GetDescription() const;
        DateTime GetPrioritizedTime() const;
        bool IgnoresDelay() const { return Data && Data->IgnoreDelay; }
    };

    /// Null until the component has started.
    static LocalNotificationManager* Instance();

    /// Set by the last step of loading, once the tables and the managers are ready.
    void Init() { isInitialized = true; }
    bool IsInitialized() const { return isInitialized; }

    void RefreshNotifications();
    void CancelAllNotifications();

    // The steps of a plan after construction, which depend on nothing but their arguments.
    static void PrioritizeNotifications(std::vector<LocalNotification>& notifications);
    static void DelayNotifications(std::vector<LocalNotification>& notifications, DateTime now,
                                   const GameData::ConfigurationData& config);
    static void AddDefaultNotifications(std::vector<LocalNotification>& notifications, DateTime now,
                                        const GameData::ConfigurationData& config);

    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static DateTime GetNow();
    void ConstructNotifications();
    void ScheduleNotifications();
    void Add(GameData::NotificationType type, double secondsFromNow, std::vector<std::string> customStringParams = {});
    static LocalNotification ConstructNotificationFromType(GameData::NotificationType type, DateTime time,
                                                           std::vector<std::string> customStringParams);

    bool isInitialized = false;
    std::unique_ptr<ILocalNotifications> Proxy;
    std::vector<LocalNotification> Notifications;
    DateTime Now;
};

} // namespace Qel::LocalNotifications
