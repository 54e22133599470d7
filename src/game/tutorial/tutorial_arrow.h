// The arrow that stands beside the tutorial's highlight and bobs towards it.
#pragma once

#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "game/tutorial/tutorial_types.h"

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
};

} // namespace Qel::UI
