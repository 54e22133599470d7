// The arrow that stands beside the tutorial's highlight and bobs towards it.
#pragma once

#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "foundation/geometry.h"
#include "game/tutorial/tutorial_types.h"

#include <array>

namespace Qel {
class RectTransform;
}

namespace Qel::UI {

class TutorialArrow : public Component {
public:
    /// The cut-out it points at.
    Ref<RectTransform> HighlightMaskRect;
    float animationDuration = 0.7f;
    float animationPositionOffset = 24;
    Ease animationEasing = Ease::InOutSine;

    /// Stands on that side of the cut-out, pointing in, and bobs there for ever.
    void UpdateArrowPosition(Onboarding::TutorialArrowPositionTypes arrowPosition);

    /// The room that it takes on that side of the cut-out, bob and all, in screen pixels; `scale` is the canvas's.
    Rect GetScreenBounds(Onboarding::TutorialArrowPositionTypes arrowPosition, float scale) const;

    /// The side asked for first, then the one across from it, then the other two.
    static std::array<Onboarding::TutorialArrowPositionTypes, 4>
    SidesFrom(Onboarding::TutorialArrowPositionTypes arrowPosition);
};

} // namespace Qel::UI
