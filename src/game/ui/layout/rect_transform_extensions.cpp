/*
 * Turns plain wishes, such as filling the parent or keeping a distance from each side, into a
 * rectangle's anchors, offsets, size and pivot.
 */
#include "game/ui/layout/rect_transform_extensions.h"

#include "engine/ui/image.h"

namespace Qel::RectTransformExtensions {

void FillParent(RectTransform& rect)
{
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, the size delta is what the rectangle has beyond
    // the parent's size, so zero makes them equal.
    rect.SetSizeDelta({0, 0});
    rect.GetObject().SetLocalScale(1);
}

void SetPivotToSprite(RectTransform& rect, const Sprite& sprite)
{
    rect.SetPivot(sprite.GetPivot());
}

void SetNativePixelSize(Image& image)
{
    if (const Sprite& sprite = image.GetSprite()) {
        image.GetRectTransform().SetSizeDelta(sprite.GetSize());
    }
}

void SetOffset(RectTransform& rect, const Margins& offset)
{
    SetOffset(rect, offset.Left, offset.Top, offset.Bottom, offset.Right);
}

void SetOffset(RectTransform& rect, float left, float top, float bottom, float right)
{
    // The upper offset counts outwards, right and up, so inward distances change sign: 10 on each
    // side gives {10, 10} and {-10, -10}.
    rect.SetOffsets({left, bottom}, {-right, -top});
}

void SetOffsetLeft(RectTransform& rect, float left)
{
    rect.SetOffsetMin({left, rect.GetOffsetMin().y});
}

void SetOffsetRight(RectTransform& rect, float right)
{
    rect.SetOffsetMax({-right, rect.GetOffsetMax().y});
}

} // namespace Qel::RectTransformExtensions
