// The named eases of tweens, curves and rigs.
#pragma once

#include <optional>
#include <string_view>

namespace Qel {

/// Step holds the start value until the very end. Back and Elastic overshoot.
enum class Ease {
    Linear,
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InCirc,
    OutCirc,
    InOutCirc,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of a progress, which is clamped to 0..1. Both ends are exact.
float Evaluate(Ease ease, float progress);

/// The ease with this name, as content files spell it ("OutBack").
std::optional<Ease> ParseEase(std::string_view name);

} // namespace Qel
