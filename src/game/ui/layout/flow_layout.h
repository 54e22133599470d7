// A row that runs on into further lines where it meets its right edge.
#pragma once

#include "engine/ui/layout_group.h"

#include <vector>

namespace Qel {

/// Lays its children out from left to right at their own sizes and starts a new line where the next would pass the
/// right edge. Each line stands in the middle across, its children in the middle of its height, and the lines together
/// in the middle of the room. It wants one line; given less, it takes as many as it needs.
class FlowLayout : public LayoutGroup {
public:
    FlowLayout() : LayoutGroup(Align::Center) {}

    /// A child no wider than this, such as an arrow between cards, ends the line of the card before it rather than
    /// start a line of its own.
    float Joint = 0;

    /// The width that its lines take, with the padding, when it is laid out `width` across.
    float MeasureUsedWidth(float width) const;

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;

private:
    struct Line {
        std::vector<RectTransform*> Children;
        std::vector<Vec2> Sizes;
        Vec2 Size{0, 0};
    };

    std::vector<Line> Break(float width) const;
    /// The lines' height together.
    float Stacked(const std::vector<Line>& lines) const;
};

} // namespace Qel
