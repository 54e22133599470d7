#include "game/ui/layout/grow_to_room.h"

#include <algorithm>
#include <cmath>

namespace Qel {

void GrowToRoom::Arrange()
{
    const Vec2 room = GetRectTransform().GetSize();
    const Vec2 inside = room - Vec2(2 * Margin);
    for (RectTransform* child : GetLayoutChildren()) {
        Vec2 size{child->MeasureWidth().Preferred, 0};
        size.y = child->MeasureHeight(size.x).Preferred;
        // A list's content is as tall as the list; its cards want only their own height.
        const float wanted = Content ? Content->MeasureHeight(Content->GetSize().x).Preferred : size.y;
        float scale = 1;
        if (size.x > 0 && wanted > 0) {
            const float fits = Content ? inside.y / wanted : std::min(inside.x / size.x, inside.y / size.y);
            scale = std::clamp(fits, 1.0f, MaxScale);
        }
        const Vec2 laid = Content ? room / scale : size;
        child->Place({(room.x - laid.x) / 2, (room.y - laid.y) / 2, laid.x, laid.y});
        if (std::abs(child->GetObject().GetLocalScale().x - scale) > 1e-3f) {
            child->GetObject().SetLocalScale(scale);
        }
    }
}

} // namespace Qel
