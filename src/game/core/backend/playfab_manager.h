// The gateway to the backend.
#pragma once

#include "foundation/date_time.h"

namespace Qel::PlayFab {

// TODO(backend): only what the tables ask for is here so far.
class PlayfabManager {
public:
    static PlayfabManager& Instance();

    /// Fetches the events again at that moment, unless an earlier one is pending.
    void AddEventDataRefreshTime(DateTime time);
};

} // namespace Qel::PlayFab
