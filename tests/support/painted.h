// Looks at what would be drawn, without drawing it.
#pragma once

#include "engine/render/display.h"
#include "engine/render/draw_list.h"

#include <string>
#include <vector>

namespace Qel::Testing {

struct PaintedSprite {
    std::string Address;
    /// In whole screen pixels, y up. Neighbouring copies of one sprite count as one.
    Rect Bounds;
};

/// From back to front.
inline std::vector<PaintedSprite> PaintedSprites()
{
    DrawList list;
    Display::Instance().Paint(list);
    std::vector<PaintedSprite> painted;
    for (const DrawList::Batch& batch : list.GetBatches()) {
        Vec2 min(std::numeric_limits<float>::max());
        Vec2 max = -min;
        for (const auto& vertex : std::span(list.GetVertices()).subspan(batch.FirstVertex, batch.VertexCount)) {
            const Vec2 point = glm::round(Vec2(vertex.X, list.GetSize().y - vertex.Y));
            min = glm::min(min, point);
            max = glm::max(max, point);
        }
        if (batch.Sprite) {
            painted.push_back({batch.Sprite.GetAddress(), Rect::FromCorners(min, max)});
        }
    }
    return painted;
}

} // namespace Qel::Testing
