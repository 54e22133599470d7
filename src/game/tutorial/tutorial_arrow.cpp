#include "game/tutorial/tutorial_arrow.h"

#include "engine/motion/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Qel::UI {

void TutorialArrow::UpdateArrowPosition(Onboarding::TutorialArrowPositionTypes arrowPosition)
{
    using Onboarding::TutorialArrowPositionTypes;
    RectTransform* arrow = RectTransform::Of(GetObject());
    if (!arrow || !HighlightMaskRect) {
        return;
    }
    Tweens::Kill(*arrow);
    const Vec2 centre = HighlightMaskRect->GetAnchoredPosition();
    const Vec2 half = HighlightMaskRect->GetSizeDelta() / 2.0f;
    Vec2 place = centre;
    Vec2 bob{0, 0};
    float degrees = 0;
    // The art points down, from its tip at the pivot.
    switch (arrowPosition) {
    case TutorialArrowPositionTypes::Top:
        place.y += half.y;
        bob.y = -animationPositionOffset;
        break;
    case TutorialArrowPositionTypes::Bottom:
        place.y -= half.y;
        bob.y = animationPositionOffset;
        degrees = 180;
        break;
    case TutorialArrowPositionTypes::Left:
        place.x -= half.x;
        bob.x = animationPositionOffset;
        degrees = 90;
        break;
    case TutorialArrowPositionTypes::Right:
        place.x += half.x;
        bob.x = -animationPositionOffset;
        degrees = 270;
        break;
    default:
        return;
    }
    arrow->SetAnchoredPosition(place);
    GetObject().SetLocalRotation(degrees);
    Tweens::AnchoredMove(*arrow, place + bob, animationDuration)
        .SetEase(animationEasing)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

} // namespace Qel::UI
