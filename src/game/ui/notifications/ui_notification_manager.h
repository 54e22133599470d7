// Works out which notification dots should show.
#pragma once

#include "foundation/singleton.h"

namespace Qel::UI {

// TODO(notifications): only what the popups call is here so far.
class UINotificationManager {
public:
    static UINotificationManager& Instance() { return Singleton<UINotificationManager>(); }

    void Refresh() {}
};

} // namespace Qel::UI
