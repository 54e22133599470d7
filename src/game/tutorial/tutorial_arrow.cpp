/*
 * Places the arrow on one side of the cut-out and works out where it would be on any side without
 * moving it. UpdateArrowPosition works in canvas units, while GetScreenTip and GetScreenBounds
 * give screen pixels, with `scale` turning one into the other. Both follow the same geometry, so a
 * change to the inset, the bob or a side in one must be made in the other, or the room judged is
 * not the room taken. In both, y grows upwards.
 */
#include "game/tutorial/tutorial_arrow.h"

#include "engine/motion/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Qel::UI {

void TutorialArrow::UpdateArrowPosition(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset, float along)
{
    using Onboarding::TutorialArrowPositionTypes;
    RectTransform* arrow = RectTransform::Of(GetObject());
    if (!arrow || !HighlightMaskRect) {
        return;
    }
    // The earlier move loops for ever and would pull against the new one.
    Tweens::Kill(*arrow);
    // Taken as the middle of the cut-out, so the mask's pivot must be at its centre, and the arrow
    // must be anchored as the mask is.
    const Vec2 centre = HighlightMaskRect->GetAnchoredPosition();
    // A cut-out of 200 by 100 with an inset of 10 gives {90, 40}: on top, the arrow starts 64
    // above the centre and bobs in to 40.
    const Vec2 half = HighlightMaskRect->GetSizeDelta() / 2.0f - Vec2{inset, inset};
    Vec2 place = centre;
    Vec2 bob{0, 0};
    float degrees = 0;
    // The art points down, from its tip at the pivot. It starts one bob out and bobs in to `place`, no farther:
    // farther in, over the light, it could reach over what stands beside the target, which a finger may tap too.
    switch (arrowPosition) {
    case TutorialArrowPositionTypes::Top:
        place += Vec2{along, half.y};
        bob.y = animationPositionOffset;
        break;
    case TutorialArrowPositionTypes::Bottom:
        place += Vec2{along, -half.y};
        bob.y = -animationPositionOffset;
        degrees = 180;
        break;
    case TutorialArrowPositionTypes::Left:
        place += Vec2{-half.x, along};
        bob.x = -animationPositionOffset;
        // Degrees turn anticlockwise, so 90 makes the downward art point right, at the cut-out.
        degrees = 90;
        break;
    case TutorialArrowPositionTypes::Right:
        place += Vec2{half.x, along};
        bob.x = animationPositionOffset;
        degrees = 270;
        break;
    // The arrow then stays where it was, without a bob, since its move is already killed.
    default:
        return;
    }
    // Set before the tween, which runs from here to `place` and back.
    arrow->SetAnchoredPosition(place + bob);
    GetObject().SetLocalRotation(degrees);
    Tweens::AnchoredMove(*arrow, place, animationDuration)
        .SetEase(animationEasing)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

Vec2 TutorialArrow::GetScreenTip(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset, float scale,
                                 float along) const
{
    using Onboarding::TutorialArrowPositionTypes;
    if (!HighlightMaskRect) {
        return {0, 0};
    }
    // With a lit rectangle from {100, 200} to {400, 300}, scale 2, inset 5 and along 10, the tip
    // on top is at {270, 290}.
    const Rect lit = HighlightMaskRect->GetScreenRect();
    const Vec2 centre = lit.Center();
    const float in = inset * scale;
    const float by = along * scale;
    switch (arrowPosition) {
    case TutorialArrowPositionTypes::Top:
        return {centre.x + by, lit.Max().y - in};
    case TutorialArrowPositionTypes::Bottom:
        return {centre.x + by, lit.Y + in};
    case TutorialArrowPositionTypes::Left:
        return {lit.X + in, centre.y + by};
    case TutorialArrowPositionTypes::Right:
        return {lit.Max().x - in, centre.y + by};
    }
    return centre;
}

Rect TutorialArrow::GetScreenBounds(Onboarding::TutorialArrowPositionTypes arrowPosition, float inset, float scale,
                                    float along) const
{
    using Onboarding::TutorialArrowPositionTypes;
    const RectTransform* arrow = RectTransform::Of(GetObject());
    if (!arrow || !HighlightMaskRect) {
        return {};
    }
    const Vec2 tip = GetScreenTip(arrowPosition, inset, scale, along);
    // The art is square, so it takes the same room turned to any side.
    const float length = arrow->GetSize().y * scale;
    // The bob only leads outwards from the tip, so it lengthens the far end alone. An arrow 100
    // units long at scale 2, its tip on top at {270, 290}, takes x from 170 to 370 and y from 290
    // to 538.
    const float bob = animationPositionOffset * scale;
    switch (arrowPosition) {
    case TutorialArrowPositionTypes::Top:
        return Rect::FromCorners({tip.x - length / 2, tip.y}, {tip.x + length / 2, tip.y + length + bob});
    case TutorialArrowPositionTypes::Bottom:
        return Rect::FromCorners({tip.x - length / 2, tip.y - length - bob}, {tip.x + length / 2, tip.y});
    case TutorialArrowPositionTypes::Left:
        return Rect::FromCorners({tip.x - length - bob, tip.y - length / 2}, {tip.x, tip.y + length / 2});
    case TutorialArrowPositionTypes::Right:
        return Rect::FromCorners({tip.x, tip.y - length / 2}, {tip.x + length + bob, tip.y + length / 2});
    }
    // An unknown side takes no room, while GetScreenTip answers it with the centre.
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
    // Any other value gets the order of Top, so the four sides always come back, each once.
    return {Top, Bottom, Right, Left};
}

} // namespace Qel::UI
