// Turning fractions into whole numbers (round, floor, ceil or truncate), sums that cannot overflow, and the small
// interpolation helpers.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Qel {

// Every conversion gives 0 for NaN, and the nearest end of the range for infinity and values beyond it. Use these in
// place of a cast, which is undefined there.

/// Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2. The game's usual rounding.
int RoundHalfEven(double value);
/// Halves go away from zero: 0.5 gives 1, -2.5 gives -3.
int RoundHalfAway(double value);
/// Drops the fraction: 1.9 gives 1, -1.9 gives -1.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);

template <std::signed_integral T>
constexpr T SaturatingAdd(T left, std::type_identity_t<T> right)
{
    T sum{};
    if (__builtin_add_overflow(left, right, &sum)) {
        return right < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return sum;
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T left, std::type_identity_t<T> right)
{
    T difference{};
    if (__builtin_sub_overflow(left, right, &difference)) {
        return right > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return difference;
}

template <std::signed_integral T>
constexpr T SaturatingMultiply(T left, std::type_identity_t<T> right)
{
    T product{};
    if (__builtin_mul_overflow(left, right, &product)) {
        return (left < 0) != (right < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return product;
}

/// Unlike std::clamp this is defined when `low` exceeds `high`: the lower bound is tested first.
template <class T>
    requires std::is_arithmetic_v<T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

/// NaN gives 0, so that a fill of 0 out of 0 shows as empty.
float Clamp01(float value);
/// `t` is clamped to 0..1.
float Lerp(float from, float to, float t);
float LerpUnclamped(float from, float to, float t);
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxStep);

} // namespace Qel
