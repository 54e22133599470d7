/*
 * Turns an animation's progress into eased progress with plain functions that share no state.
 * GetEasingFunction maps an enumeration value to a function pointer, which the caller then applies
 * to its own progress. The power curves pass their exponent to three small helpers, while the sine
 * and circular curves compute their own formula.
 */
#include "foundation/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Qel {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Power(float x, int exponent)
{
    float result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= x;
    }
    return result;
}

// The power curve turned half a turn about its middle, so it starts fast and ends slowly: with
// exponent 2, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float PowerOut(float x, int exponent)
{
    return 1 - Power(1 - x, exponent);
}

// Two half-size curves that meet at 0.5: with exponent 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float PowerInOut(float x, int exponent)
{
    return x < 0.5f ? Power(2 * x, exponent) / 2 : 1 - Power(2 - 2 * x, exponent) / 2;
}

} // namespace

Easing::Function Easing::GetEasingFunction(EasingFunction function)
{
    // Indexed by the enumeration's number, so the order must follow its values, where Quint (9)
    // precedes Quart (12).
    static constexpr std::array ByValue{InSine,     OutSine,    InOutSine, InQuad,    OutQuad,    InOutQuad, InCubic,
                                        OutCubic,   InOutCubic, InQuint,   OutQuint,  InOutQuint, InQuart,   OutQuart,
                                        InOutQuart, InCirc,     OutCirc,   InOutCirc, Linear};
    const auto index = static_cast<std::size_t>(function);
    return index < ByValue.size() ? ByValue[index] : OutQuad;
}

float Easing::InSine(float x)
{
    return 1 - std::cos(x * Pi / 2);
}

float Easing::OutSine(float x)
{
    return std::sin(x * Pi / 2);
}

float Easing::InOutSine(float x)
{
    return -(std::cos(Pi * x) - 1) / 2;
}

float Easing::InQuad(float x)
{
    return Power(x, 2);
}

float Easing::OutQuad(float x)
{
    return PowerOut(x, 2);
}

float Easing::InOutQuad(float x)
{
    return PowerInOut(x, 2);
}

float Easing::InCubic(float x)
{
    return Power(x, 3);
}

float Easing::OutCubic(float x)
{
    return PowerOut(x, 3);
}

float Easing::InOutCubic(float x)
{
    return PowerInOut(x, 3);
}

float Easing::InQuint(float x)
{
    return Power(x, 5);
}

float Easing::OutQuint(float x)
{
    return PowerOut(x, 5);
}

float Easing::InOutQuint(float x)
{
    return PowerInOut(x, 5);
}

float Easing::InQuart(float x)
{
    return Power(x, 4);
}

float Easing::OutQuart(float x)
{
    return PowerOut(x, 4);
}

float Easing::InOutQuart(float x)
{
    return PowerInOut(x, 4);
}

float Easing::InCirc(float x)
{
    return 1 - std::sqrt(1 - x * x);
}

float Easing::OutCirc(float x)
{
    return std::sqrt(1 - Power(x - 1, 2));
}

float Easing::InOutCirc(float x)
{
    // Both halves give 0.5 at the middle, so the curve has no jump there.
    return x < 0.5f ? InCirc(2 * x) / 2 : (std::sqrt(1 - Power(2 - 2 * x, 2)) + 1) / 2;
}

float Easing::Linear(float x)
{
    return x;
}

} // namespace Qel
