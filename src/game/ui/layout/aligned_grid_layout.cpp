/*
 * Places children in cells of one size, without asking the children how large they want to be. The
 * width is measured first, the height then follows from the width given, and Arrange works from
 * the final rectangle. All three count cells with CountCells and turn counts into lengths with
 * GetSpan, so a change to either must suit measuring and placing alike.
 */
#include "game/ui/layout/aligned_grid_layout.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {
namespace {

/// Lets a cell that fits but for rounding count as fitting.
constexpr float Tolerance = 0.001f;

// Rounds up, so 7 children at 3 a line take 3 lines. `perLine` must be at least 1.
int LinesFor(int children, int perLine)
{
    return CeilToInt(static_cast<double>(children) / perLine);
}

} // namespace

Extent AlignedGridLayout::MeasureWidth()
{
    const auto children = static_cast<int>(GetLayoutChildren().size());
    if (CountConstraint == Constraint::Flexible) {
        // A flexible grid can shrink to one column but would like to be about square: 10 children
        // ask for 4 columns, which is 430 with cells of 100 and gaps of 10.
        const float oneColumn = GetSpan(Horizontal, 1);
        const float square = GetSpan(Horizontal, std::max(1, CeilToInt(std::sqrt(children))));
        return {.Min = oneColumn, .Snug = oneColumn, .Preferred = square};
    }
    return Extent::Exactly(GetSpan(Horizontal, CountCells({0, 0}, children).Columns));
}

Extent AlignedGridLayout::MeasureHeight(float width)
{
    const auto children = static_cast<int>(GetLayoutChildren().size());
    const Counts grid = CountCells({width, 0}, children);
    // The height is not known yet, so a flexible grid's own row count means nothing here. The rows
    // follow from the columns that fit the width.
    const int rows = CountConstraint == Constraint::Flexible ? LinesFor(children, grid.Columns) : grid.Rows;
    return Extent::Exactly(GetSpan(Vertical, rows));
}

void AlignedGridLayout::Arrange()
{
    const std::vector<RectTransform*> children = GetLayoutChildren();
    const auto count = static_cast<int>(children.size());
    // Without children there are no lines, and the clamps below would get an upper bound under
    // their lower one.
    if (count == 0) {
        return;
    }
    const Vec2 size = GetRectTransform().GetSize();
    const Counts grid = CountCells(size, count);
    const bool byRows = StartAxis == Horizontal;
    const int perLine = byRows ? grid.Columns : grid.Rows;
    const int lines = LinesFor(count, perLine);
    // Along a row the full column count stays, so 2 children in a grid of 4 columns keep the first
    // two places instead of being aligned as a pair. Rows beyond the last line are dropped, so
    // that the block is aligned by what it fills.
    const Counts used = byRows ? Counts{grid.Columns, Clamp(grid.Rows, 1, lines)}
                               : Counts{Clamp(grid.Columns, 1, lines), Clamp(grid.Rows, 1, count)};

    const Vec2 spare = size - Vec2(GetSpan(Horizontal, used.Columns), GetSpan(Vertical, used.Rows));
    const Vec2 start = Vec2(GetPadding().Left, GetPadding().Top) + spare * ToLeadingShare(GetAlignment());
    const bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    const bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        const int column = byRows ? i % perLine : i / perLine;
        const int row = byRows ? i / perLine : i % perLine;
        // Counting from the right or the bottom mirrors the place within the used cells: with 3
        // columns, child 5 falls in column 2 of row 1, and from the right in column 0.
        const Vec2 cell(fromRight ? used.Columns - 1 - column : column, fromBottom ? used.Rows - 1 - row : row);
        const Vec2 corner = start + (CellSize + GetSpacing()) * cell;
        children[i]->Place({corner.x, corner.y, CellSize.x, CellSize.y});
    }
}

AlignedGridLayout::Counts AlignedGridLayout::CountCells(Vec2 size, int children) const
{
    const int fixed = std::max(ConstraintCount, 1);
    if (CountConstraint == Constraint::FixedColumnCount) {
        return {fixed, LinesFor(children, fixed)};
    }
    if (CountConstraint == Constraint::FixedRowCount) {
        return {LinesFor(children, fixed), fixed};
    }
    return {CountFitting(Horizontal, size.x), CountFitting(Vertical, size.y)};
}

int AlignedGridLayout::CountFitting(Axis axis, float size) const
{
    // A row of n cells has only n - 1 gaps, so one gap is added to the room before dividing: (430
    // + 10) / 110 gives 4.
    const float room = size - GetPadding().Total()[axis] + GetSpacing()[axis] + Tolerance;
    return std::max(1, FloorToInt(room / (CellSize + GetSpacing())[axis]));
}

float AlignedGridLayout::GetSpan(Axis axis, int count) const
{
    return (GetPadding().Total() + (CellSize + GetSpacing()) * static_cast<float>(count) - GetSpacing())[axis];
}

} // namespace Qel::UI
