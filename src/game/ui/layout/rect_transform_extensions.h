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
/// Puts the pivot as many units from the bottom left corner as the sprite's anchor is pixels.
void SetPivotToSprite(RectTransform& rect, const Sprite& sprite);
/// Does nothing without a sprite.
void SetNativePixelSize(Image& image);

/// Each is a distance inwards from the anchors.
void SetOffset(RectTransform& rect, const Margins& offset);
void SetOffset(RectTransform& rect, float left, float top, float bottom, float right);
void SetOffsetLeft(RectTransform& rect, float left);
void SetOffsetRight(RectTransform& rect, float right);

} // namespace RectTransformExtensions
} // namespace Qel
