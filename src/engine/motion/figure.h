// Something animated that can be shown in the interface and in the world alike.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace Qel {

/// A figure measures everything in art pixels and is invisible by itself: a FigureGraphic (interface) or a
/// FigureRenderer (world) on the same object decides where and when it is drawn.
class Figure : public Component {
public:
    struct Placement {
        /// From the figure's pixels to the screen's.
        Transform ToScreen;
        /// The figure's pixels in one unit of its object's space.
        float PixelsPerUnit = 1;
        Color Tint;
        SpriteEffect Effect = SpriteEffect::None;
    };

    virtual void Draw(DrawList& list, const Placement& placement) const = 0;

    /// The box that is fitted into an interface rectangle. A figure without one is drawn at its own size.
    virtual Rect GetFrame() const { return {}; }
};

/// The corners of a rectangle after a transform.
inline Quad QuadOf(const Rect& rect, const Transform& transform)
{
    Quad corners = QuadBetween(rect.Min(), rect.Max());
    for (Vec2& corner : corners) {
        corner = transform.Apply(corner);
    }
    return corners;
}

/// A sprite's rectangle around its anchor, in its own pixels.
inline Rect BoundsOf(const Sprite& sprite)
{
    const Vec2 min = -sprite.GetPivot() * sprite.GetSize();
    return Rect::FromCorners(min, min + sprite.GetSize());
}

} // namespace Qel
