// Tints the whole screen except for a hole, and lets the pointer through that hole alone.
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

    void Draw(const DrawContext& context) override;
    bool Covers(Vec2 screenPoint) const override { return !GetHole().Contains(screenPoint); }

private:
    Rect GetHole() const;
};

} // namespace Qel
