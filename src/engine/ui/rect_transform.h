// The rectangle of an interface object: where it hangs in its parent's, and how large it is.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/align.h"
#include "engine/ui/extent.h"

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace Qel {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class UiComponent;

/// The upright box around a rectangle that has been moved, scaled and turned.
Rect BoundsOf(const Rect& rect, const Transform& transform);

/// What a rectangle asks of the layout.
struct LayoutHints {
    /// By axis. Without a value the content decides.
    std::array<std::optional<float>, 2> Size;
    Vec2 MinSize{0, 0};
    Vec2 MaxSize{std::numeric_limits<float>::infinity()};
    /// Its share of the spare room along a row or column.
    float Grow = 0;
    /// Keeps its own size, at this place of the room it is given, rather than being stretched over it.
    std::optional<Align> AlignSelf;
    /// Hangs from its anchors even though its parent has a layout group.
    bool Floating = false;
};

/// Units are those of the canvas and y is up. The object's local position is where the pivot lies, so moving the object
/// and changing the anchored position are the same thing. In the world, the interface is measured in screen pixels.
///
/// A child of a layout group is placed by that group, unless it was given anchors. Any other rectangle hangs from its
/// anchors, and along an axis on which it is neither stretched nor given a size it is as large as its content.
/// Layout runs at the end of the frame, for what has changed; Ui::ForceLayout runs it sooner.
class RectTransform final : public Component {
public:
    /// Null when the object has none.
    static RectTransform* Of(const SceneObject& object);

    /// Anchors are fractions of the parent's rectangle. Setting one takes the object out of its parent's layout.
    Vec2 GetAnchorMin() const { return AnchorMin; }
    Vec2 GetAnchorMax() const { return AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);

    Vec2 GetPivot() const { return Pivot; }
    void SetPivot(Vec2 pivot);

    /// From the anchors to the pivot.
    Vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// The size, less the distance between the anchors. Setting it fixes the size, also within a layout group.
    Vec2 GetSizeDelta() const { return SizeDelta; }
    void SetSizeDelta(Vec2 delta);
    /// The same along one axis; the other stays as automatic as it was.
    void SetSizeDelta(Axis axis, float delta);

    /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right corner.
    Vec2 GetOffsetMin() const { return GetAnchoredPosition() - SizeDelta * Pivot; }
    Vec2 GetOffsetMax() const { return GetOffsetMin() + SizeDelta; }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, GetOffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(GetOffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    Vec2 GetSize() const { return Size; }
    /// Around the pivot.
    Rect GetRect() const { return {-Size.x * Pivot.x, -Size.y * Pivot.y, Size.x, Size.y}; }
    /// The upright bounds in screen pixels.
    Rect GetScreenRect() const;
    Vec2 ScreenToLocal(Vec2 point) const;

    /// The nearest rectangle above this one, or null.
    RectTransform* GetParentRect() const { return ParentRect; }

    const LayoutHints& GetHints() const { return Hints; }
    /// The size it was given along an axis, unless it is stretched there.
    std::optional<float> GetFixedSize(Axis axis) const { return IsStretched(axis) ? std::nullopt : Hints.Size[axis]; }
    /// The hints, to be changed now.
    LayoutHints& EditHints();

    /// Widths are settled first, because a height can depend on one.
    Extent MeasureWidth();
    Extent MeasureHeight(float width);

    /// For layout groups: `slot` runs right and down from the parent's top left corner. The object is moved only when
    /// its slot has moved, so that a tween of its position survives the layout of its neighbours.
    void Place(const Rect& slot);
    bool IsPlacedByGroup();
    /// True when what it shows, or a group that it lies in, reaches out of the group that placed it.
    bool SpillsOut();

    /// The content wants another size.
    void MarkLayoutDirty();
    bool NeedsLayout() const { return Dirty; }
    /// Lays out what has changed within this rectangle, whose own size is taken as it is.
    void UpdateLayout();
    /// Takes the size of its content along the axes on which it is not stretched.
    void FitToContent();

    /// The object's other interface components, for the walks that visit every rectangle in every frame.
    struct Parts {
        std::vector<UiComponent*> All;
        std::vector<Graphic*> Graphics;
        LayoutGroup* Layout = nullptr;
        Qel::Canvas* Canvas = nullptr;
        CanvasGroup* Group = nullptr;
    };
    const Parts& GetParts();

    /// Whatever the children draw outside this rectangle is cut off, and takes no pointer.
    bool ClipsChildren = false;
    /// Scales the branch about its centre for the eye alone: the pointer and tweens of the object know nothing of it.
    float DrawScale = 1;

    /// Calls `visit(RectTransform&)` for the nearest rectangles below `object`.
    template <class Visit>
    static void ForEachBelow(const SceneObject& object, bool includeInactive, const Visit& visit)
    {
        for (const auto& child : object.GetChildren()) {
            if (!includeInactive && !child->IsActive()) {
                continue;
            }
            if (RectTransform* rect = Of(*child)) {
                visit(*rect);
            } else {
                ForEachBelow(*child, includeInactive, visit);
            }
        }
    }

    void OnCreated() override;
    void OnEnabled() override { MarkLayoutDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override { MarkLayoutDirty(); }

private:
    void FindParentRect();
    void FollowAnchors(bool pivotMoved = false);
    void Resize(Vec2 delta);
    bool IsStretched(Axis axis) const { return AnchorMin[axis] != AnchorMax[axis]; }
    Extent Measure(Axis axis, float width);

    Vec2 AnchorMin{0.5f};
    Vec2 AnchorMax{0.5f};
    Vec2 Pivot{0.5f};
    Vec2 SizeDelta{0};
    LayoutHints Hints;

    Ref<RectTransform> ParentRect;
    Vec2 Size{0};
    /// The point of the parent from which the anchored position counts.
    Vec2 AnchorPoint{0};

    bool Dirty = true;
    std::optional<Rect> Slot;
    std::optional<Extent> KnownWidth;
    std::optional<Extent> KnownHeight;
    float WidthOfKnownHeight = 0;

    Parts KnownParts;
    size_t KnownComponentCount = 0;
};

} // namespace Qel
