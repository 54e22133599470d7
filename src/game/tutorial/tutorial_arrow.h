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

    /// Stands on that side of the cut-out, pointing in, and bobs for ever in towards it and back: its tip comes in
    /// no farther than `inset` canvas units from the edge, `along` it from the edge's middle (rightwards or upwards).
    void UpdateArrowPosition(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset = 0, float along = 0);

    /// Where its tip comes in to on that side, `inset` canvas units in from the cut-out's edge and `along` it, as a
    /// point of the screen; `scale` is the canvas's.
    Vec2 GetScreenTip(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset, float scale,
                      float along = 0) const;
    /// The room that it takes there, bob and all, in screen pixels.
    Rect GetScreenBounds(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset, float scale,
                         float along = 0) const;

    /// The side asked for first, then the one across from it, then the other two.
    static std::array<Onboarding::TutorialArrowPositionTypes, 4>
    SidesFrom(Onboarding::TutorialArrowPositionTypes arrowPosition);
};

} // namespace Qel::UI
