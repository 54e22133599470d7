// Whether attribution events are sent or only logged.
#pragma once

#include "foundation/json_fields.h"

namespace Qel::Settings {

struct AnalyticsSettings {
    bool IsAppsFlyerEventsTracked = false;

    QEL_JSON(IsAppsFlyerEventsTracked)
};

} // namespace Qel::Settings
