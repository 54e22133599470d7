/*
 * Each conversion does its rounding, if any, in double and then goes through SaturatingCast, which
 * keeps the final cast within the integer's range. Lerp is LerpUnclamped with its fraction passed
 * through Clamp01 first. InverseLerp goes the other way, from a value to a fraction, and clamps
 * with the same helper.
 */
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

template <class Integer>
Integer SaturatingCast(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) {
        return 0;
    }
    // For 64 bits the maximum becomes 2^63 as a double, one more than the type holds, so `>=` is
    // needed: `>` would let 2^63 through to an undefined cast.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

} // namespace

int RoundHalfEven(double value)
{
    // Follows the current floating-point rounding mode, which is half to even unless something
    // changes it.
    return SaturatingCast<int>(std::nearbyint(value));
}

int RoundHalfAway(double value)
{
    return SaturatingCast<int>(std::round(value));
}

int TruncateToInt(double value)
{
    return SaturatingCast<int>(value);
}

std::int64_t TruncateToInt64(double value)
{
    return SaturatingCast<std::int64_t>(value);
}

int FloorToInt(double value)
{
    return SaturatingCast<int>(std::floor(value));
}

int CeilToInt(double value)
{
    return SaturatingCast<int>(std::ceil(value));
}

float Clamp01(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

float InverseLerp(float from, float to, float value)
{
    // The test avoids dividing by zero. The ends may also descend: from 20 to 10, the value 15
    // gives 0.5.
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxStep)
{
    // Landing on the target prevents overshoot: with a step of 3 towards 10, 0 gives 3 and 9 gives
    // 10.
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return target > current ? current + maxStep : current - maxStep;
}

} // namespace Qel
