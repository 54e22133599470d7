/*
 * Shows notifications through libnotify and holds a handle to those shown, by which Withdraw
 * closes them. The library is started by the first Show that has a title, and shut down by the
 * destructor.
 */
#include "services/local/desktop_notifier.h"

#include <libnotify/notify.h>
#include <map>

namespace Qel::Services {
namespace {

class DesktopNotifier final : public INotifier {
public:
    ~DesktopNotifier() override
    {
        // Members are destroyed after this body, so without the clear the handles would be
        // released after notify_uninit.
        Shown.clear();
        if (notify_is_initted()) {
            notify_uninit();
        }
    }

    void Show(int id, const Notification& notification, NotificationImportance importance) override
    {
        // If starting the library fails, the notification is dropped and the next Show tries
        // again.
        if (notification.Title.empty() || (!notify_is_initted() && !notify_init("Qel"))) {
            return;
        }
        // A desktop reads the body as markup.
        const std::unique_ptr<char, void (*)(void*)> body(g_markup_escape_text(notification.Text.c_str(), -1), &g_free);
        // The handle owns the object from here, so it is released even when showing fails.
        Handle handle(notify_notification_new(notification.Title.c_str(), body.get(), nullptr), &g_object_unref);
        const bool isQuiet = importance == NotificationImportance::Low;
        notify_notification_set_urgency(handle.get(), isQuiet ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
        if (notify_notification_show(handle.get(), nullptr)) {
            Shown.emplace(id, std::move(handle));
        }
    }

    void Withdraw(int id) override
    {
        // The extracted node keeps the handle alive until the close is done; an unknown id gives
        // an empty node and nothing happens.
        if (const auto entry = Shown.extract(id)) {
            notify_notification_close(entry.mapped().get(), nullptr);
        }
    }

private:
    using Handle = std::unique_ptr<NotifyNotification, void (*)(void*)>;

    std::map<int, Handle> Shown;
};

} // namespace

std::unique_ptr<INotifier> MakeDesktopNotifier()
{
    return std::make_unique<DesktopNotifier>();
}

} // namespace Qel::Services
