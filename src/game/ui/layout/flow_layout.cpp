/*
 * Breaks the children into lines and centres the result. Break decides the lines for measuring and
 * for Arrange alike, so the height asked for matches what is placed as long as the width stays the
 * same. It takes the full width and subtracts the padding itself.
 */
#include "game/ui/layout/flow_layout.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Qel {

std::vector<FlowLayout::Line> FlowLayout::Break(float width) const
{
    // Keeps a row that was given exactly its preferred width from breaking through rounding.
    constexpr float Slack = 0.01f;
    const float room = width - GetPadding().Total().x + Slack;
    std::vector<Line> lines;
    for (RectTransform* child : GetLayoutChildren()) {
        const float childWidth = child->MeasureWidth().Preferred;
        const Vec2 size{childWidth, child->MeasureHeight(childWidth).Preferred};
        const bool joins = size.x <= Joint && !lines.empty();
        // With room for 300 and gaps of 10, two children of 140 take 290 and a third starts a new
        // line. A child wider than the room still gets a line, and a joint stays on the current
        // one even if it passes the edge.
        if (lines.empty() ||
            (!joins && !lines.back().Children.empty() && lines.back().Size.x + GetGap().x + size.x > room)) {
            lines.emplace_back();
        }
        Line& line = lines.back();
        line.Size.x += (line.Children.empty() ? 0 : GetGap().x) + size.x;
        line.Size.y = std::max(line.Size.y, size.y);
        line.Children.push_back(child);
        line.Sizes.push_back(size);
    }
    return lines;
}

float FlowLayout::Stacked(const std::vector<Line>& lines) const
{
    // Starts one gap short because each line adds one: two lines of 50 with gaps of 10 make 110.
    float height = lines.empty() ? 0 : -GetGap().y;
    for (const Line& line : lines) {
        height += line.Size.y + GetGap().y;
    }
    return height;
}

float FlowLayout::MeasureUsedWidth(float width) const
{
    float widest = 0;
    for (const Line& line : Break(width)) {
        widest = std::max(widest, line.Size.x);
    }
    return widest + GetPadding().Total().x;
}

Extent FlowLayout::MeasureWidth()
{
    float widest = 0;
    float all = 0;
    const auto children = GetLayoutChildren();
    for (RectTransform* child : children) {
        const float width = child->MeasureWidth().Preferred;
        widest = std::max(widest, width);
        all += width;
    }
    const float padding = GetPadding().Total().x;
    const float gaps = children.empty() ? 0 : GetGap().x * static_cast<float>(children.size() - 1);
    // It can shrink to its widest child, and prefers everything on one line.
    return {widest + padding, widest + padding, all + gaps + padding};
}

Extent FlowLayout::MeasureHeight(float width)
{
    return Extent::Exactly(Stacked(Break(width)) + GetPadding().Total().y);
}

void FlowLayout::Arrange()
{
    const Rect inner = GetInnerRect();
    const std::vector<Line> lines = Break(GetRectTransform().GetSize().x);
    // Lines taller than the room stick out equally above and below.
    float y = inner.Y + (inner.Height - Stacked(lines)) / 2;
    for (const Line& line : lines) {
        float x = inner.X + (inner.Width - line.Size.x) / 2;
        for (size_t i = 0; i < line.Children.size(); ++i) {
            const Vec2 size = line.Sizes[i];
            line.Children[i]->Place({x, y + (line.Size.y - size.y) / 2, size.x, size.y});
            x += size.x + GetGap().x;
        }
        y += line.Size.y + GetGap().y;
    }
}

} // namespace Qel
