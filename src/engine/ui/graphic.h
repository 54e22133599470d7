// The base of everything that the interface draws.
#pragma once

#include "engine/ui/ui_component.h"
#include "foundation/color.h"

namespace Qel {

class DrawList;

struct DrawContext {
    DrawList& List;
    /// From the graphic's own space to screen pixels.
    Transform ToScreen;
    /// Screen pixels for each unit of the canvas.
    float CanvasScale;
    /// The graphic's colour, faded by the canvas groups above it.
    Color Tint;
    /// Nothing shows outside these screen pixels.
    Rect Clip;
    /// A group above the graphic draws it in greys; the tint is grey already.
    bool Greyed = false;

    /// Whether any of a rectangle in the graphic's own space can show.
    bool Shows(const Rect& local) const { return Clip.Overlaps(BoundsOf(local, ToScreen)); }
};

/// A graphic is drawn while it is enabled, under its object's children. A disabled one keeps its room in the layout.
class Graphic : public UiComponent {
public:
    Color GetColor() const { return Tint; }
    void SetColor(Color color) { Tint = color; }
    float GetAlpha() const { return Tint.A; }
    void SetAlpha(float alpha) { Tint.A = alpha; }

    virtual void Draw(const DrawContext& context) = 0;
    virtual bool Covers(Vec2 screenPoint) const
    {
        return GetRectTransform().GetRect().Contains(GetRectTransform().ScreenToLocal(screenPoint));
    }

    /// While it is enabled, however transparent, the pointer does not reach what lies behind it.
    bool BlocksPointer = false;
    /// Of one that blocks the pointer: a press on it reaches, behind it, what only shows something while it is held (a
    /// `LookHandler`), and a tap a control that only brings more into sight (`BringsIntoSight`), though no other tap,
    /// hold or drag goes through.
    bool LetsLooksThrough = false;

private:
    Color Tint;
};

} // namespace Qel
