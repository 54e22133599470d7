#include "game/ui/layout/shrink_to_fit.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

/// The scale at which a child that wants `wanted` fits into `room`: 1 if it fits as it is.
float ScaleWithin(Vec2 wanted, Vec2 room)
{
    float scale = 1;
    for (const Axis axis : {Horizontal, Vertical}) {
        if (wanted[axis] > room[axis] && wanted[axis] > 0) {
            scale = std::min(scale, std::max(room[axis], 0.f) / wanted[axis]);
        }
    }
    return scale;
}

} // namespace

Extent ShrinkToFit::MeasureWidth()
{
    const Extent widest = MeasureWidestChild();
    return {0, 0, widest.Preferred};
}

Extent ShrinkToFit::MeasureHeight(float width)
{
    float tallest = 0;
    for (RectTransform* child : GetLayoutChildren()) {
        const float wanted = child->MeasureWidth().Preferred;
        const float height = child->MeasureHeight(wanted).Preferred;
        tallest = std::max(tallest, height * ScaleWithin({wanted, height}, {width, height}));
    }
    return Extent::Exactly(tallest);
}

void ShrinkToFit::Arrange()
{
    const Vec2 room = GetRectTransform().GetSize();
    for (RectTransform* child : GetLayoutChildren()) {
        const float width = child->MeasureWidth().Preferred;
        const Vec2 wanted{width, child->MeasureHeight(width).Preferred};
        const float scale = ScaleWithin(wanted, room);
        // Laid out at its own size about its middle, and drawn smaller about it: what is drawn stands at the
        // alignment.
        const Vec2 drawn = wanted * scale;
        const Vec2 corner = (room - drawn) * ToLeadingShare(GetAlignment()) + (drawn - wanted) / 2.0f;
        child->Place({corner.x, corner.y, wanted.x, wanted.y});
        if (std::abs(child->GetObject().GetLocalScale().x - scale) > 1e-3f) {
            child->GetObject().SetLocalScale(scale);
        }
    }
}

} // namespace Qel
