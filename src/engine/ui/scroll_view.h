// A window on content that is larger than itself, moved by dragging, flicking and the wheel.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_component.h"
#include "foundation/signal.h"

namespace Qel {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// Its own rectangle is the viewport. It wants the size of its content but gives way readily. Content that is left
/// beyond its ends springs back. A disabled scroll view stands still and goes on clipping.
class ScrollView : public UiComponent, public DragHandler, public PressHandler {
public:
    /// Hangs `content`, a child, from the top or the left edge, stretched across the other axis; or by its centre when
    /// it scrolls both ways. Its anchors and pivot may be changed afterwards.
    void SetContent(RectTransform& content, ScrollDirection direction);
    RectTransform& GetContent() const { return *Content; }
    RectTransform& GetViewport() const { return GetRectTransform(); }

    bool Scrolls(Axis axis) const { return Axes[axis]; }
    void SetScrolls(Axis axis, bool scrolls) { Axes[axis] = scrolls; }
    /// Content that the viewport holds whole stands in its middle along the axes that scroll, as a few rewards do
    /// under their heading, rather than where its pivot says, as a list reads on from its start.
    void SetCentresShortContent(bool centres) { CentresShortContent = centres; }

    /// The content's anchored position.
    Vec2 GetContentPosition() const { return Content->GetAnchoredPosition(); }
    virtual void SetContentPosition(Vec2 position);

    /// From 0 at the left and at the bottom to 1 at the right and at the top; beyond that in an overshoot.
    Vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    virtual void SetNormalizedPosition(Axis axis, float position);

    /// Back to the top and the left, at once.
    void ScrollToStart();
    /// Moves at once, and no further than it takes to show something within the content.
    void ScrollIntoView(const RectTransform& target);
    /// The content positions that leave no gap in the viewport. On an axis that scrolls forward from the left and the
    /// top, the start is the greatest x and the least y.
    Rect GetPositionRange() const { return GetRange(); }
    /// The position, within the range, that brings the target's left and top edges `share` of the viewport's width
    /// and height in from the viewport's own. An axis that does not scroll keeps its place.
    Vec2 GetPositionShowing(const RectTransform& target, Vec2 share) const;
    /// Moves there over `seconds`, easing out. A touch, a drag or the wheel takes over from it.
    void GlideTo(Vec2 position, float seconds);
    bool IsGliding() const { return GlideSeconds > 0; }
    void StopMovement();

    /// With the normalised position, late in a frame in which it or a size has changed.
    Signal<Vec2> OnValueChanged;

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void LateUpdate() override;
    void OnDisabled() override;

    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    bool WantsDrag(Vec2 movement) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(Vec2 notches) override;

private:
    /// The content positions that leave no gap in the viewport.
    Rect GetRange() const;
    Extent Measure(Axis axis, const Extent& content) const;
    void MoveTo(Vec2 position);
    void Coast(float seconds);
    void Glide(float seconds);

    Ref<RectTransform> Content;
    std::array<bool, 2> Axes{false, true};
    bool CentresShortContent = false;
    bool Dragging = false;
    /// Where the content would be if it followed the drag past its ends.
    Vec2 DragPosition{0, 0};
    Vec2 DraggedThisFrame{0, 0};
    Vec2 Velocity{0, 0};
    Vec2 WheelDistance{0, 0};
    Vec2 ReportedPosition{0, 0};
    Rect ReportedRange;
    Vec2 GlideFrom{0, 0};
    Vec2 GlideEnd{0, 0};
    float GlideSeconds = 0;
    float GlideElapsed = 0;
};

} // namespace Qel
