// Shows notifications on the desktop.
#pragma once

#include "services/notifications.h"

#include <memory>

namespace Qel::Services {

/// Its calls may block, so they are made off the main thread.
class INotifier {
public:
    virtual ~INotifier() = default;

    /// `id` is what Withdraw knows it by.
    virtual void Show(int id, const Notification& notification, NotificationImportance importance) = 0;
    virtual void Withdraw(int id) = 0;
};

/// On a desktop with no notification service it shows nothing.
std::unique_ptr<INotifier> MakeDesktopNotifier();

} // namespace Qel::Services
