// A notification centre that lives as long as the game's process.
#pragma once

#include "foundation/ordered_map.h"
#include "services/local/desktop_notifier.h"
#include "services/notifications.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Qel::Services {

struct PostedNotification : Notification {
    NotificationChannel Channel;
    int Id = 0;
};

/// A notification counts as displayed from its fire time on. The game schedules them when it is minimised and runs no
/// frames, so a thread watches the clock for the notifier.
class LocalNotifications final : public INotifications {
public:
    /// With no notifier nothing is shown, and there is no thread.
    explicit LocalNotifications(std::unique_ptr<INotifier> notifier) : Notifier(std::move(notifier)) {}
    ~LocalNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override { Channels.Set(channel.Id, channel); }
    void Send(const Notification& notification, const std::string& channelId) override;
    void CancelChannel(const std::string& channelId) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    void CancelAll() override;

    std::vector<PostedNotification> GetScheduled() const;
    std::vector<PostedNotification> GetDisplayed() const;

private:
    using Filter = std::function<bool(const PostedNotification&)>;

    std::vector<PostedNotification> Select(const Filter& filter) const;
    void Cancel(const Filter& filter);
    void WatchClock();
    /// False when it is time to stop.
    bool WaitForChange();

    OrderedMap<std::string, NotificationChannel> Channels;
    int LastId = 0;
    std::unique_ptr<INotifier> Notifier;

    mutable std::mutex Mutex;
    std::condition_variable Wake;
    std::vector<PostedNotification> Posted;
    bool HasChanged = false;
    bool IsClosing = false;
    std::thread Watcher;
};

} // namespace Qel::Services
