// Shorthands for stretching and sizing interface rectangles.
#pragma once

#include "engine/ui/align.h"

namespace Qel {

class Image;
class RectTransform;
class Sprite;

namespace RectTransformExtensions {

/// Also resets the scale. The anchored position stays, so it covers the parent exactly only when that is zero.
void FillParent(RectTransform& rect);

/// A sprite's pivot is a share of its size, the same for any size of the rectangle that shows it.
void SetPivotToSprite(RectTransform& rect, const Sprite& sprite);
/// Sizes the image's rectangle to its sprite's own size; without a sprite it changes nothing.
void SetNativePixelSize(Image& image);

/// Each is a distance inwards from the anchors.
void SetOffset(RectTransform& rect, const Margins& offset);
void SetOffset(RectTransform& rect, float left, float top, float bottom, float right);
/// One side alone; the height stays as it is.
void SetOffsetLeft(RectTransform& rect, float left);
void SetOffsetRight(RectTransform& rect, float right);

} // namespace RectTransformExtensions
} // namespace Qel
