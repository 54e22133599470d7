// The curves on which the training of heroes and the improving of items get dearer and slower with each level.
#pragma once

#include "foundation/numbers.h"

#include <cmath>

namespace Qel::GameData {

/// Of the step up from `level`, which counts from 0.
inline int UpgradeCost(int level, float base, float exponent, float divisor)
{
    return RoundHalfEven(base + std::pow(static_cast<float>(level), exponent) / divisor);
}

/// Of that step, in seconds.
inline int UpgradeDuration(int level, float base, float multiplier, float levelDivisor)
{
    const auto next = static_cast<float>(level + 1);
    return CeilToInt(base + (next / levelDivisor + 1) * (multiplier * next));
}

} // namespace Qel::GameData
