// A grid of cells of one fixed size, in which a short row keeps its places in the full grid.
#pragma once

#include "engine/ui/layout_group.h"

namespace Qel::UI {

class AlignedGridLayout : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    using Axis = Qel::Axis;
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    /// The corner that holds the first cell, and the direction in which the others follow.
    void SetStartCorner(Corner corner) { SetLayoutProperty(StartCorner, corner); }
    void SetStartAxis(Axis axis) { SetLayoutProperty(StartAxis, axis); }

    Vec2 GetCellSize() const { return CellSize; }
    void SetCellSize(Vec2 size) { SetLayoutProperty(CellSize, size); }
    Vec2 GetSpacing() const { return GetGap(); }
    void SetSpacing(Vec2 spacing) { SetGap(spacing); }

    void SetConstraint(Constraint constraint) { SetLayoutProperty(CountConstraint, constraint); }

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;

private:
    struct Counts {
        int Columns;
        int Rows;
    };

    /// Of the whole grid, used or not, in a rectangle of this size.
    Counts CountCells(Vec2 size, int children) const;
    int CountFitting(Axis axis, float size) const;
    /// Of `count` cells side by side, with the padding.
    float GetSpan(Axis axis, int count) const;

    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Horizontal;
    Vec2 CellSize{100, 100};
    Constraint CountConstraint = Constraint::Flexible;
    int ConstraintCount = 2;
};

} // namespace Qel::UI
