// Tells a tap from a swipe.
#pragma once

#include "foundation/geometry.h"

namespace Qel::InputUtility {

/// The longer of its two sides.
float GetMaxMovedValue(Vec2 delta);

/// Whether a press that moved this many screen pixels still counts as a tap.
bool IsNotSwipeClick(Vec2 movement);

} // namespace Qel::InputUtility
