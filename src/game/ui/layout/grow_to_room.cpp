#include "game/ui/layout/grow_to_room.h"

#include <algorithm>
#include <cmath>

namespace Qel {

void GrowToRoom::LateUpdate()
{
    const Vec2 room = GetRectTransform().GetSize() - Vec2(2 * Margin);
    RectTransform::ForEachBelow(GetObject(), /*includeInactive*/ false, [this, room](RectTransform& child) {
        const Vec2 size = child.GetSize();
        if (size.x <= 0 || size.y <= 0) {
            return;
        }
        const float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 1.0f, MaxScale);
        if (std::abs(child.GetObject().GetLocalScale().x - scale) > 1e-3f) {
            child.GetObject().SetLocalScale(scale);
        }
    });
}

} // namespace Qel
