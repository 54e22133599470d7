#include "game/ui/layout/grow_to_room.h"

#include <algorithm>
#include <cmath>

namespace Qel {

void GrowToRoom::LateUpdate()
{
    const Vec2 room = GetRectTransform().GetSize();
    const Vec2 inside = room - Vec2(2 * Margin);
    RectTransform::ForEachBelow(GetObject(), /*includeInactive*/ false, [this, room, inside](RectTransform& child) {
        // A list's content is as tall as the list; its cards want only their own height.
        const Vec2 size = Content ? Vec2{Content->GetSize().x, Content->MeasureHeight(Content->GetSize().x).Preferred}
                                  : child.GetSize();
        if (size.x <= 0 || size.y <= 0) {
            return;
        }
        const float fits = Content ? inside.y / size.y : std::min(inside.x / size.x, inside.y / size.y);
        const float scale = std::clamp(fits, 1.0f, MaxScale);
        // The list fills the room, less what its growth gives back.
        if (const Vec2 less = room / scale - room; Content && glm::length(child.GetSizeDelta() - less) > 0.5f) {
            child.SetSizeDelta(less);
        }
        if (std::abs(child.GetObject().GetLocalScale().x - scale) > 1e-3f) {
            child.GetObject().SetLocalScale(scale);
        }
    });
}

} // namespace Qel
