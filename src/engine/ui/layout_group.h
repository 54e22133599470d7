// Components that size and place their object's children: in a line, over each other or in a grid.
#pragma once

#include "engine/ui/ui_component.h"

#include <optional>
#include <vector>

namespace Qel {

/// A group is as large as its children need. Children that are inactive or have anchors of their own are left alone.
class LayoutGroup : public UiComponent {
public:
    const Margins& GetPadding() const { return Padding; }
    void SetPadding(const Margins& padding) { SetLayoutProperty(Padding, padding); }
    Vec2 GetGap() const { return Gap; }
    void SetGap(Vec2 gap) { SetLayoutProperty(Gap, gap); }

    /// Where the children gather when they leave room to spare.
    Align GetAlignment() const { return Alignment; }
    void SetAlignment(Align alignment) { SetLayoutProperty(Alignment, alignment); }
    /// On by default: a child without a size or an alignment of its own fills the room it is given.
    void SetStretchChildren(bool stretch) { SetLayoutProperty(StretchChildren, stretch); }

    /// The rectangle within the padding, right and down from the top left corner.
    Rect GetInnerRect() const;

    /// Calls RectTransform::Place for each layout child.
    virtual void Arrange() = 0;

    void OnEnabled() override { GetRectTransform().MarkLayoutDirty(); }

protected:
    explicit LayoutGroup(Align alignment = Align::TopLeft) : Alignment(alignment) {}

    /// In sibling order.
    std::vector<RectTransform*> GetLayoutChildren() const;

    /// The size that a child takes along an axis on which it is offered `room`.
    float SizeWithin(RectTransform& child, Axis axis, const Extent& wanted, float room) const;
    float WidthWithin(RectTransform& child, float room) const;
    /// Puts a child of the given size at its place in `cell`.
    void PlaceAligned(RectTransform& child, Vec2 size, const Rect& cell) const;
    void PlaceWithin(RectTransform& child, const Rect& cell) const;

    /// The room for the children when they lie over each other.
    Extent MeasureWidestChild() const;
    Extent MeasureTallestChild(float room) const;
    /// The padding and the gaps between `count` things along an axis.
    Extent MeasureSpacing(Axis axis, size_t count) const;

private:
    Margins Padding;
    Vec2 Gap{0, 0};
    Align Alignment;
    bool StretchChildren = true;
};

/// The children lie over each other, the last on top.
class StackLayout : public LayoutGroup {
public:
    StackLayout() : LayoutGroup(Align::Center) {}

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;
};

/// From left to right.
class RowLayout : public LayoutGroup {
public:
    RowLayout() : LayoutGroup(Align::Center) {}

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;

private:
    std::vector<float> ShareWidth(const std::vector<RectTransform*>& children, float width) const;
};

/// From the top down.
class ColumnLayout : public LayoutGroup {
public:
    ColumnLayout() : LayoutGroup(Align::Top) {}

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;
};

/// Equal cells, filled row by row.
class GridLayout : public LayoutGroup {
public:
    static constexpr int AsManyAsFit = 0;

    GridLayout() : LayoutGroup(Align::Top) {}

    int GetColumnCount() const { return ColumnCount; }
    void SetColumnCount(int count) { SetLayoutProperty(ColumnCount, count); }
    /// Without one, a cell holds the largest child, and a fixed number of columns share the grid's width.
    void SetCellSize(std::optional<Vec2> size) { SetLayoutProperty(CellSize, size); }
    /// A cell's size, the room between cells and the room around them, for a grid that changes what it holds.
    void SetCells(Vec2 size, Vec2 gap, const Margins& padding)
    {
        SetCellSize(size);
        SetGap(gap);
        SetPadding(padding);
    }
    /// A row short of the grid's columns, the last or the only one, stands in the middle of the grid's width, as a few
    /// rewards do under their heading, rather than at its leading end, as a list reads on.
    void SetCentresShortRows(bool centres) { SetLayoutProperty(CentresShortRows, centres); }

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;

private:
    struct Cells {
        size_t Columns;
        size_t Rows;
        float Width;
        Extent Height;
    };

    Cells Divide(float width) const;
    Extent MeasureCellWidth() const;

    int ColumnCount = AsManyAsFit;
    std::optional<Vec2> CellSize;
    bool CentresShortRows = false;
};

} // namespace Qel
