// Easing curves that shape the progress of an animation.
#pragma once

#include <cstdint>

namespace Qel {

/// Each curve maps 0 to 0 and 1 to 1. Inputs are not clamped: outside 0..1 the circular curves give NaN.
class Easing {
public:
    enum class EasingFunction : std::uint32_t {
        InSine = 0,
        OutSine = 1,
        InOutSine = 2,
        InQuad = 3,
        OutQuad = 4,
        InOutQuad = 5,
        InCubic = 6,
        OutCubic = 7,
        InOutCubic = 8,
        InQuint = 9,
        OutQuint = 10,
        InOutQuint = 11,
        InQuart = 12,
        OutQuart = 13,
        InOutQuart = 14,
        InCirc = 15,
        OutCirc = 16,
        InOutCirc = 17,
        Linear = 18,
    };

    using Function = float (*)(float);

    /// A value that names no curve gets OutQuad.
    static Function GetEasingFunction(EasingFunction function);

    static float InSine(float x);
    static float OutSine(float x);
    static float InOutSine(float x);
    static float InQuad(float x);
    static float OutQuad(float x);
    static float InOutQuad(float x);
    static float InCubic(float x);
    static float OutCubic(float x);
    static float InOutCubic(float x);
    static float InQuint(float x);
    static float OutQuint(float x);
    static float InOutQuint(float x);
    static float InQuart(float x);
    static float OutQuart(float x);
    static float InOutQuart(float x);
    static float InCirc(float x);
    static float OutCirc(float x);
    static float InOutCirc(float x);
    static float Linear(float x);
};

} // namespace Qel
