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

Rect TutorialArrow::GetScreenBounds(Onboarding::TutorialArrowPositionTypes arrowPosition, float scale) const
{
    using Onboarding::TutorialArrowPositionTypes;
    const RectTransform* arrow = RectTransform::Of(GetObject());
    if (!arrow || !HighlightMaskRect) {
        return {};
    }
    const Rect lit = HighlightMaskRect->GetScreenRect();
    // The art is square, so it takes the same room turned to any side.
    const float length = arrow->GetSize().y * scale;
    const float bob = animationPositionOffset * scale;
    const Vec2 centre = lit.Center();
    switch (arrowPosition) {
    case TutorialArrowPositionTypes::Top:
        return Rect::FromCorners({centre.x - length / 2, lit.Max().y - bob},
                                 {centre.x + length / 2, lit.Max().y + length});
    case TutorialArrowPositionTypes::Bottom:
        return Rect::FromCorners({centre.x - length / 2, lit.Y - length}, {centre.x + length / 2, lit.Y + bob});
    case TutorialArrowPositionTypes::Left:
        return Rect::FromCorners({lit.X - length, centre.y - length / 2}, {lit.X + bob, centre.y + length / 2});
    case TutorialArrowPositionTypes::Right:
        return Rect::FromCorners({lit.Max().x - bob, centre.y - length / 2},
                                 {lit.Max().x + length, centre.y + length / 2});
    }
    return {};
}

std::array<Onboarding::TutorialArrowPositionTypes, 4>
TutorialArrow::SidesFrom(Onboarding::TutorialArrowPositionTypes arrowPosition)
{
    using enum Onboarding::TutorialArrowPositionTypes;
    switch (arrowPosition) {
    case Top:
        return {Top, Bottom, Right, Left};
    case Bottom:
        return {Bottom, Top, Right, Left};
    case Left:
        return {Left, Right, Top, Bottom};
    case Right:
        return {Right, Left, Top, Bottom};
    }
    return {Top, Bottom, Right, Left};
}

} // namespace Qel::UI
