/*
 * Keeps the posted notifications in one list and sorts them into scheduled and displayed by
 * comparing their fire times with the clock at the moment of asking. Sending and cancelling change
 * the list under Mutex, set HasChanged and wake the watcher thread. The watcher then compares what
 * is due with what it has put on the desktop, and shows or withdraws the difference.
 */
#include "services/local/local_notifications.h"

#include "foundation/clock.h"

#include <algorithm>
#include <set>

namespace Qel::Services {
namespace {

/// The clock can jump, as when a laptop wakes, so it is looked at again and again rather than waited for.
constexpr std::chrono::seconds ClockCheckInterval(1);

bool IsDue(const PostedNotification& notification)
{
    return notification.FireTime <= Clock::LocalNow();
}

} // namespace

LocalNotifications::~LocalNotifications()
{
    {
        const std::scoped_lock lock(Mutex);
        IsClosing = true;
    }
    // The lock is released before the join, because the watcher has to take it again to leave its
    // wait.
    Wake.notify_one();
    if (Watcher.joinable()) {
        Watcher.join();
    }
}

void LocalNotifications::Send(const Notification& notification, const std::string& channelId)
{
    const std::scoped_lock lock(Mutex);
    // The channel is copied in, so registering it anew does not alter what is already posted.
    Posted.push_back({notification, Channels.at(channelId), ++LastId});
    HasChanged = true;
    Wake.notify_one();
    if (Notifier && !Watcher.joinable()) {
        Watcher = std::thread(&LocalNotifications::WatchClock, this);
    }
}

void LocalNotifications::CancelChannel(const std::string& channelId)
{
    Cancel([&](const PostedNotification& notification) { return notification.Channel.Id == channelId; });
}

void LocalNotifications::CancelAllScheduled()
{
    Cancel(std::not_fn(IsDue));
}

void LocalNotifications::CancelAllDisplayed()
{
    Cancel(IsDue);
}

void LocalNotifications::CancelAll()
{
    Cancel([](const PostedNotification&) { return true; });
}

std::vector<PostedNotification> LocalNotifications::GetScheduled() const
{
    return Select(std::not_fn(IsDue));
}

std::vector<PostedNotification> LocalNotifications::GetDisplayed() const
{
    return Select(IsDue);
}

std::vector<PostedNotification> LocalNotifications::Select(const Filter& filter) const
{
    const std::scoped_lock lock(Mutex);
    std::vector<PostedNotification> selected;
    std::ranges::copy_if(Posted, std::back_inserter(selected), filter);
    return selected;
}

void LocalNotifications::Cancel(const Filter& filter)
{
    const std::scoped_lock lock(Mutex);
    std::erase_if(Posted, filter);
    HasChanged = true;
    Wake.notify_one();
}

void LocalNotifications::WatchClock()
{
    // Ids shown and not yet withdrawn. An id leaves when its notification is cancelled, or when
    // the clock is set back to before its fire time; it is then shown again once due.
    std::set<int> onDesktop;
    while (WaitForChange()) {
        const std::vector<PostedNotification> displayed = GetDisplayed();
        std::erase_if(onDesktop, [&](int id) {
            const bool cancelled = std::ranges::find(displayed, id, &PostedNotification::Id) == displayed.end();
            if (cancelled) {
                Notifier->Withdraw(id);
            }
            return cancelled;
        });
        for (const PostedNotification& notification : displayed) {
            // The insertion succeeds once per id, so a notification that stays due is not shown
            // again at each look.
            if (onDesktop.insert(notification.Id).second) {
                Notifier->Show(notification.Id, notification, notification.Channel.Importance);
            }
        }
    }
}

bool LocalNotifications::WaitForChange()
{
    std::unique_lock lock(Mutex);
    // HasChanged stays set until it is read here, so a change made while the watcher was busy with
    // the notifier is not missed.
    const auto isWoken = [this] { return IsClosing || std::exchange(HasChanged, false); };
    if (Posted.empty()) {
        // With nothing posted no fire time can arrive, so there is no need to look at the clock.
        Wake.wait(lock, isWoken);
    } else {
        Wake.wait_for(lock, ClockCheckInterval, isWoken);
    }
    return !IsClosing;
}

} // namespace Qel::Services
