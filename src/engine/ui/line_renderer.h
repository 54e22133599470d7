// Draws a path through points of an interface object's own space.
#pragma once

#include "engine/ui/graphic.h"

#include <vector>

namespace Qel {

class LineRenderer : public Graphic {
public:
    std::vector<Vec2> Points;
    /// Reads the points as anchor, control, control, anchor and so on. An unfinished last curve is left out.
    bool Bezier = false;
    float Thickness = 8;
    /// Both above zero make it a dashed line.
    float DashLength = 0;
    float GapLength = 0;

    /// The corners of the straight pieces that are drawn.
    std::vector<Vec2> GetPath() const;

    void Draw(const DrawContext& context) override;
};

} // namespace Qel
