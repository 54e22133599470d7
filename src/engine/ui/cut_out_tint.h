// Tints the whole screen except for a hole, and lets the pointer through that hole alone, to what the hole is for.
#pragma once

#include "engine/ui/graphic.h"

namespace Qel {

/// Its own rectangle plays no part.
class CutOutTint : public Graphic {
public:
    CutOutTint() { BlocksPointer = true; }

    /// The hole. There is none while this is absent, inactive or of no size.
    Ref<RectTransform> CutOut;
    /// In canvas units.
    float CornerRadius = 32;
    /// What the hole shows to be touched. Through the hole the pointer reaches only this, what lies within it and
    /// what holds it, on the interface or in the world, past whatever else is drawn over it there, such as another
    /// thing's marks; at a point of the hole where none of these is, the tint takes the pointer. Without it the hole
    /// lets the pointer through to whatever is there.
    Ref<SceneObject> ReachesOnly;

    void Draw(const DrawContext& context) override;
    bool Covers(Vec2 screenPoint) const override { return !GetHole().Contains(screenPoint); }
    /// The hole holds the point and says what alone the pointer reaches through it.
    bool LimitsReachAt(Vec2 screenPoint) const { return ReachesOnly && !Covers(screenPoint); }

private:
    Rect GetHole() const;
};

} // namespace Qel
