// Chooses from the screen's shape how much a canvas scales by height rather than by width.
#pragma once

#include "engine/motion/curve.h"
#include "engine/scene/component.h"

namespace Qel {

/// Beside a CanvasScaler.
class AspectRatioCanvasScaler : public Component {
public:
    /// Only their shapes count: the widest and the narrowest screen.
    Vec2 MaxReferenceResolution{1920, 1080};
    Vec2 MinReferenceResolution{1024, 768};
    /// The match on the narrowest screen; the widest scales by height alone.
    float MinWidthOrHeightValue = 0.6f;
    AnimationCurve ScaleCurve = AnimationCurve::Linear();

    void Refresh();

    /// Chooses when it starts, and again once a resized window has settled, so that a screen left open keeps the
    /// whole of what it fits to.
    void Start() override;
};

} // namespace Qel
