// Puts something off until the rest of the current frame has run.
#pragma once

#include "foundation/callback.h"

namespace Qel {

/// Runs once, after the frame's updates and destructions and before it is drawn.
Subscription AtEndOfFrame(const Callback<>& callback);

} // namespace Qel
