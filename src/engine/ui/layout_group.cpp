/*
 * Measures and places the children of stacks, rows, columns and grids. Widths come first, because
 * a child's height is measured for the width it will get. `Arrange` then works the sizes out again
 * from the group's real rectangle and gives each layout child its place. Measuring and arranging
 * share helpers such as `ShareWidth`, `Divide` and `WidthWithin`; a change made to only one side
 * would make the measured height disagree with what is placed. Coordinates run right and down from
 * the top left corner.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <numeric>

namespace Qel {
namespace {

float Sum(const std::vector<float>& sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0.f);
}

// A size set on this axis switches off growing, so `Grow` has no effect beside it.
SpaceClaim ClaimOf(const RectTransform& child, Axis axis, const Extent& wanted)
{
    const LayoutHints& hints = child.GetHints();
    return {wanted, hints.Size[axis] ? 0 : hints.Grow, hints.MaxSize[axis]};
}

Extent Times(const Extent& extent, size_t count)
{
    const auto factor = static_cast<float>(count);
    return {extent.Min * factor, extent.Snug * factor, extent.Preferred * factor};
}

} // namespace

// The list is built anew on each call. Sizes are matched to children by index, so a method that
// uses both keeps one list throughout.
std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (const auto& child : GetObject().GetChildren()) {
        RectTransform* rect = child->IsActive() ? RectTransform::Of(*child) : nullptr;
        if (rect && !rect->GetHints().Floating) {
            children.push_back(rect);
        }
    }
    return children;
}

// Padding larger than the group gives a negative size here. `SizeWithin` then falls back on the
// child's minimum.
Rect LayoutGroup::GetInnerRect() const
{
    const Vec2 size = GetRectTransform().GetSize() - Padding.Total();
    return {Padding.Left, Padding.Top, size.x, size.y};
}

// The minimum wins over the room. A child with a minimum of 40 that prefers 100 gets 70 when
// offered 70, but 40 when offered 20, and sticks out. Offered 300 it stays at 100, unless it
// stretches, when only its maximum holds it back. An alignment of its own stops the stretching on
// both axes.
float LayoutGroup::SizeWithin(RectTransform& child, Axis axis, const Extent& wanted, float room) const
{
    const LayoutHints& hints = child.GetHints();
    const bool stretches = StretchChildren && !hints.AlignSelf && !hints.Size[axis];
    return std::max(wanted.Min, std::min(room, stretches ? hints.MaxSize[axis] : wanted.Preferred));
}

float LayoutGroup::WidthWithin(RectTransform& child, float room) const
{
    return SizeWithin(child, Horizontal, child.MeasureWidth(), room);
}

// The spare room is split by the alignment's share: with one half, a child 60 wide in a cell of
// 100 starts 20 in. For a child larger than its cell the spare room is negative, and the same
// share sets how far it sticks out before the cell.
void LayoutGroup::PlaceAligned(RectTransform& child, Vec2 size, const Rect& cell) const
{
    const Vec2 corner =
        cell.Min() + (cell.Size() - size) * ToLeadingShare(child.GetHints().AlignSelf.value_or(Alignment));
    child.Place({corner.x, corner.y, size.x, size.y});
}

// The width has to be settled first, as the height is measured for it.
void LayoutGroup::PlaceWithin(RectTransform& child, const Rect& cell) const
{
    const float width = WidthWithin(child, cell.Width);
    PlaceAligned(child, {width, SizeWithin(child, Vertical, child.MeasureHeight(width), cell.Height)}, cell);
}

Extent LayoutGroup::MeasureWidestChild() const
{
    Extent widest;
    for (RectTransform* child : GetLayoutChildren()) {
        widest = Extent::Larger(widest, child->MeasureWidth());
    }
    return widest;
}

// Each child is measured at the width it would take in `room`, which is also how `PlaceWithin`
// sizes it.
Extent LayoutGroup::MeasureTallestChild(float room) const
{
    Extent tallest;
    for (RectTransform* child : GetLayoutChildren()) {
        tallest = Extent::Larger(tallest, child->MeasureHeight(WidthWithin(*child, room)));
    }
    return tallest;
}

// No things count as one, so the gaps never go below zero. Three things with gaps of 10 and a
// padding of 5 on either side need 30. The amount is exact, so callers may read any field of it.
Extent LayoutGroup::MeasureSpacing(Axis axis, size_t count) const
{
    return Extent::Exactly(Padding.Total()[axis] + Gap[axis] * static_cast<float>(std::max<size_t>(count, 1) - 1));
}

Extent StackLayout::MeasureWidth()
{
    // The children share one space, so a count of 1 adds the padding and no gap.
    return MeasureWidestChild() + MeasureSpacing(Horizontal, 1);
}

Extent StackLayout::MeasureHeight(float width)
{
    return MeasureTallestChild(width - GetPadding().Total().x) + MeasureSpacing(Vertical, 1);
}

void StackLayout::Arrange()
{
    for (RectTransform* child : GetLayoutChildren()) {
        PlaceWithin(*child, GetInnerRect());
    }
}

// `width` is that of the whole group; padding and gaps come off before the sharing.
std::vector<float> RowLayout::ShareWidth(const std::vector<RectTransform*>& children, float width) const
{
    std::vector<SpaceClaim> claims;
    for (RectTransform* child : children) {
        claims.push_back(ClaimOf(*child, Horizontal, child->MeasureWidth()));
    }
    return ShareSpace(claims, width - MeasureSpacing(Horizontal, children.size()).Min);
}

Extent RowLayout::MeasureWidth()
{
    const auto children = GetLayoutChildren();
    Extent total = MeasureSpacing(Horizontal, children.size());
    for (RectTransform* child : children) {
        total = total + child->MeasureWidth();
    }
    return total;
}

Extent RowLayout::MeasureHeight(float width)
{
    const auto children = GetLayoutChildren();
    const std::vector<float> widths = ShareWidth(children, width);
    Extent tallest;
    for (size_t i = 0; i < children.size(); ++i) {
        tallest = Extent::Larger(tallest, children[i]->MeasureHeight(widths[i]));
    }
    return tallest + MeasureSpacing(Vertical, 1);
}

void RowLayout::Arrange()
{
    const auto children = GetLayoutChildren();
    const float width = GetRectTransform().GetSize().x;
    const std::vector<float> widths = ShareWidth(children, width);
    // In a row 300 wide, children that take 200 and spacing of 40 leave 60, and a share of one
    // half moves the first cell 30 to the right.
    const float spare = width - Sum(widths) - MeasureSpacing(Horizontal, children.size()).Min;

    Rect cell = GetInnerRect();
    cell.X += spare * ToLeadingShare(GetAlignment()).x;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        cell.Width = widths[i];
        // If the cell is wider than the child's maximum, the child keeps its maximum and is
        // aligned within the cell.
        const float childWidth = std::min(cell.Width, child.GetHints().MaxSize.x);
        PlaceAligned(child, {childWidth, SizeWithin(child, Vertical, child.MeasureHeight(childWidth), cell.Height)},
                     cell);
        cell.X += cell.Width + GetGap().x;
    }
}

Extent ColumnLayout::MeasureWidth()
{
    return MeasureWidestChild() + MeasureSpacing(Horizontal, 1);
}

Extent ColumnLayout::MeasureHeight(float width)
{
    const auto children = GetLayoutChildren();
    Extent total = MeasureSpacing(Vertical, children.size());
    for (RectTransform* child : children) {
        total = total + child->MeasureHeight(WidthWithin(*child, width - GetPadding().Total().x));
    }
    return total;
}

void ColumnLayout::Arrange()
{
    const auto children = GetLayoutChildren();
    Rect cell = GetInnerRect();
    std::vector<SpaceClaim> claims;
    for (RectTransform* child : children) {
        // Measured at the same width that the child is given below, or its height would not suit
        // it.
        claims.push_back(ClaimOf(*child, Vertical, child->MeasureHeight(WidthWithin(*child, cell.Width))));
    }
    // The spacing already holds the padding, so it comes off the full height and not off the inner
    // one.
    const float room = GetRectTransform().GetSize().y - MeasureSpacing(Vertical, children.size()).Min;
    const std::vector<float> heights = ShareSpace(claims, room);

    cell.Y += (room - Sum(heights)) * ToLeadingShare(GetAlignment()).y;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        cell.Height = heights[i];
        PlaceAligned(child, {WidthWithin(child, cell.Width), std::min(cell.Height, child.GetHints().MaxSize.y)}, cell);
        cell.Y += cell.Height + GetGap().y;
    }
}

Extent GridLayout::MeasureCellWidth() const
{
    return CellSize ? Extent::Exactly(CellSize->x) : MeasureWidestChild();
}

GridLayout::Cells GridLayout::Divide(float width) const
{
    constexpr float Slack = 0.01f;
    Cells cells{.Columns = static_cast<size_t>(std::max(ColumnCount, 1)), .Width = MeasureCellWidth().Preferred};
    if (ColumnCount == AsManyAsFit) {
        // n columns have only n - 1 gaps, and one extra gap lets each column count as cell plus
        // gap. With cells of 100, gaps of 10 and 320 to fill, 330 / 110 gives 3. `Slack` keeps
        // rounding from losing a column that fits exactly.
        const float room = width - GetPadding().Total().x + GetGap().x + Slack;
        cells.Columns = static_cast<size_t>(std::max(1.f, room / std::max(1.f, cells.Width + GetGap().x)));
    } else if (!CellSize) {
        cells.Width = (width - MeasureSpacing(Horizontal, cells.Columns).Min) / static_cast<float>(cells.Columns);
    }
    // Rounds up: 7 children in 3 columns make 3 rows. No children make 0 rows.
    cells.Rows = (GetLayoutChildren().size() + cells.Columns - 1) / cells.Columns;
    cells.Height = CellSize ? Extent::Exactly(CellSize->y) : MeasureTallestChild(cells.Width);
    return cells;
}

Extent GridLayout::MeasureWidth()
{
    const Extent cell = MeasureCellWidth();
    const auto widthOf = [&](size_t columns) { return Times(cell, columns) + MeasureSpacing(Horizontal, columns); };
    if (ColumnCount != AsManyAsFit) {
        return widthOf(ColumnCount);
    }
    const float oneColumn = widthOf(1).Preferred;
    // One column is enough for it, but it would like all the children side by side.
    return {oneColumn, oneColumn, widthOf(std::max<size_t>(GetLayoutChildren().size(), 1)).Preferred};
}

Extent GridLayout::MeasureHeight(float width)
{
    const Cells cells = Divide(width);
    return Times(cells.Height, cells.Rows) + MeasureSpacing(Vertical, cells.Rows);
}

void GridLayout::Arrange()
{
    const auto children = GetLayoutChildren();
    // Without children there are 0 rows, and the height per row is divided by that number.
    if (children.empty()) {
        return;
    }
    const Rect inner = GetInnerRect();
    const Cells cells = Divide(GetRectTransform().GetSize().x);
    // The extra gap works as in `Divide`: a height of 210 with gaps of 10 gives two rows 100 each.
    // Rows shrink to their minimum when room is short, and don't grow past what they prefer; what
    // is left goes to the alignment.
    const float roomPerRow = (inner.Height + GetGap().y) / static_cast<float>(cells.Rows) - GetGap().y;
    const Vec2 size(cells.Width, std::clamp(roomPerRow, cells.Height.Min, cells.Height.Preferred));
    const Vec2 step = size + GetGap();
    // Every step includes a gap, so the one after the last cell is taken off again.
    const Vec2 block = step * Vec2(cells.Columns, cells.Rows) - GetGap();
    const Vec2 origin = inner.Min() + (inner.Size() - block) * ToLeadingShare(GetAlignment());
    for (size_t i = 0; i < children.size(); ++i) {
        const size_t row = i / cells.Columns;
        // With 7 children in 3 columns the last row holds 1 and is two columns short. Half of that
        // is one step, which puts the child in the middle column.
        const size_t inRow = std::min(cells.Columns, children.size() - row * cells.Columns);
        const float shortBy = CentresShortRows ? static_cast<float>(cells.Columns - inRow) * step.x / 2 : 0.0f;
        const Vec2 corner = origin + step * Vec2(i % cells.Columns, row) + Vec2(shortBy, 0);
        PlaceWithin(*children[i], {corner.x, corner.y, size.x, size.y});
    }
}

} // namespace Qel
