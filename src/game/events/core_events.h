// The messages of start-up and the core services.
#pragma once

namespace Qel::Events {

/// Every table and the save are loaded, and the managers are set up.
struct LoadingActionsComplete {};

} // namespace Qel::Events
