// The price of skipping a wait, and mapping one range onto another.
#pragma once

#include "foundation/numbers.h"

namespace Qel::MathUtility {

/// The floor of the cost, but never free.
inline int ClampPremiumCost(float cost)
{
    const int whole = FloorToInt(cost);
    return whole < 1 ? 1 : whole;
}

/// What it costs to finish at once with `time` seconds left.
inline int GetPremiumCostTimed(float time, float multiplierPerSecond)
{
    return ClampPremiumCost(time * multiplierPerSecond);
}

/// Maps from1..to1 onto from2..to2, without clamping.
inline float Remap(float value, float from1, float to1, float from2, float to2)
{
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

} // namespace Qel::MathUtility
