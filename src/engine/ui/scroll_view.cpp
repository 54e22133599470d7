/*
 * Moves a content rectangle within a viewport that clips it. SetContent comes first, since the
 * position and range methods use Content unchecked. Drag, wheel and glide calls leave their wishes
 * in shared fields, and LateUpdate does one of three things for the frame: it samples the speed of
 * a drag, advances a glide, or coasts on velocity, wheel distance and spring. Afterwards it emits
 * OnValueChanged if the position or the range has changed. GetRange expresses the limits as a
 * rectangle of content positions.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/ui.h"
#include "foundation/frame_time.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

constexpr float SmallestViewport = 96;
constexpr float WheelStep = 160;
/// The share of a drag past the end that the content follows.
constexpr float OvershootShare = 0.35f;
/// Below these, in units and in units a second, a movement is over.
constexpr float RestDistance = 0.5f;
constexpr float RestSpeed = 12;

/// Rates of exponential decay, for each second.
constexpr float Friction = 3;
constexpr float OvershootFriction = 40;
constexpr float SpringRate = 14;
constexpr float WheelRate = 20;
constexpr float VelocitySmoothing = 25;

/// The share of something that is gone after decaying at `rate`.
float Decayed(float rate, float seconds)
{
    return 1 - std::exp(-rate * seconds);
}

/// The part of `distance` to cover in this frame.
Vec2 Approach(Vec2 distance, float rate, float seconds)
{
    // Decay alone would never arrive, so a distance below half a unit is covered in one step.
    return glm::length(distance) < RestDistance ? distance : distance * Decayed(rate, seconds);
}

Vec2 ClampTo(const Rect& range, Vec2 position)
{
    return glm::clamp(position, range.Min(), range.Max());
}

} // namespace

void ScrollView::SetContent(RectTransform& content, ScrollDirection direction)
{
    Content = content;
    Axes = {direction != ScrollDirection::Vertical, direction != ScrollDirection::Horizontal};
    GetRectTransform().ClipsChildren = true;

    // Content that scrolls one way starts at the top or the left. A vertical list gets pivot (0.5,
    // 1) and anchors (0, 1) to (1, 1): as wide as the viewport, with its height left to its
    // content.
    const Vec2 pivot = ToAnchor(!Axes[Horizontal] ? Align::Top : !Axes[Vertical] ? Align::Left : Align::Center);
    const Vec2 stretch = Vec2(!Axes[Horizontal], !Axes[Vertical]) / 2.f;
    content.SetPivot(pivot);
    content.SetAnchors(pivot - stretch, pivot + stretch);
    for (const Axis axis : {Horizontal, Vertical}) {
        if (!Axes[axis]) {
            // SetAnchors keeps a size that was given explicitly, which would now act as a margin.
            content.SetSizeDelta(axis, 0);
        }
    }
}

void ScrollView::SetContentPosition(Vec2 position)
{
    Content->SetAnchoredPosition(position);
}

Rect ScrollView::GetRange() const
{
    if (GetViewport().NeedsLayout()) {
        Ui::ForceLayout();
    }
    const Rect view = GetViewport().GetRect();
    const SceneObject& content = Content->GetObject();
    const Vec2 scale(content.GetLocalScale());
    const Vec2 excess = Content->GetSize() * scale - view.Size();
    // Where the content's lower left corner would lie at content position zero, so view.Min() -
    // corner is the position that brings the two corners together.
    const Vec2 corner = Vec2(content.GetLocalPosition()) - GetContentPosition() + Content->GetRect().Min() * scale;

    // Content that is smaller than the viewport rests where its pivot says, or in the middle.
    Vec2 rest = Content->GetPivot();
    for (const Axis axis : {Horizontal, Vertical}) {
        if (CentresShortContent && Axes[axis]) {
            rest[axis] = 0.5f;
        }
    }
    // A view from -50 to 50 with content 300 high hung from its top has corner -250 and range 0 to
    // 200. Content 40 high has excess -60: with rest 1 both ends are 0, at the top; with rest 0.5
    // both are -30, the middle.
    const Vec2 max = view.Min() - corner - glm::min(excess, Vec2(0)) * rest;
    return Rect::FromCorners(max - glm::max(excess, Vec2(0)), max);
}

Vec2 ScrollView::GetNormalizedPosition() const
{
    const Rect range = GetRange();
    Vec2 position = ToAnchor(Align::TopLeft);
    for (const Axis axis : {Horizontal, Vertical}) {
        if (range.Size()[axis] >= RestDistance) {
            position[axis] = (range.Max()[axis] - GetContentPosition()[axis]) / range.Size()[axis];
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    SetNormalizedPosition(Horizontal, position.x);
    SetNormalizedPosition(Vertical, position.y);
}

void ScrollView::SetNormalizedPosition(Axis axis, float position)
{
    const Rect range = GetRange();
    Vec2 target = GetContentPosition();
    // Across, 0 is the left end; upwards, 1 is the top. With a range of 0 to 200, 0.25 gives 150.
    target[axis] = range.Max()[axis] - range.Size()[axis] * position;
    StopMovement();
    Content->SetAnchoredPosition(target);
}

void ScrollView::ScrollToStart()
{
    SetNormalizedPosition(ToAnchor(Align::TopLeft));
}

void ScrollView::ScrollIntoView(const RectTransform& target)
{
    // Taken first, because it may force a layout that moves the target measured below.
    const Rect range = GetRange();
    const Rect view = GetViewport().GetRect();
    const Rect bounds = BoundsOf(target.GetScreenRect(), GetObject().GetWorldTransform().Inverse());
    // The least movement that brings the target in, zero when it is inside. With a view up to 50
    // and a target from 60 to 80 it is -30.
    const Vec2 shift = glm::max(view.Min() - bounds.Min(), Vec2(0)) + glm::min(view.Max() - bounds.Max(), Vec2(0));
    StopMovement();
    MoveTo(ClampTo(range, GetContentPosition() + shift));
}

Vec2 ScrollView::GetPositionShowing(const RectTransform& target, Vec2 share) const
{
    const Rect view = GetViewport().GetRect();
    const Rect bounds = BoundsOf(target.GetScreenRect(), GetObject().GetWorldTransform().Inverse());
    // The share counts from the top left, so y is subtracted from the upper edge: 0.5 puts the
    // target's top at half height, as far as the range allows.
    const Vec2 edge(view.Min().x + share.x * view.Width, view.Max().y - share.y * view.Height);
    const Vec2 shift(edge.x - bounds.Min().x, edge.y - bounds.Max().y);
    const Vec2 current = GetContentPosition();
    const Vec2 wanted = ClampTo(GetRange(), current + shift);
    return {Axes[Horizontal] ? wanted.x : current.x, Axes[Vertical] ? wanted.y : current.y};
}

void ScrollView::GlideTo(Vec2 position, float seconds)
{
    StopMovement();
    if (seconds <= 0) {
        MoveTo(position);
        return;
    }
    GlideFrom = GetContentPosition();
    GlideEnd = position;
    GlideSeconds = seconds;
    GlideElapsed = 0;
}

void ScrollView::Glide(float seconds)
{
    GlideElapsed = std::min(GlideElapsed + seconds, GlideSeconds);
    const float progress = GlideElapsed / GlideSeconds;
    // Eases out, as a flick slows.
    const float eased = 1 - (1 - progress) * (1 - progress);
    // Half the time covers 0.75 of the way. The last step takes GlideEnd itself, so that rounding
    // leaves no gap.
    MoveTo(progress >= 1 ? GlideEnd : GlideFrom + (GlideEnd - GlideFrom) * eased);
    if (progress >= 1) {
        GlideSeconds = 0;
    }
}

void ScrollView::StopMovement()
{
    Velocity = WheelDistance = {0, 0};
    GlideSeconds = 0;
}

void ScrollView::MoveTo(Vec2 position)
{
    const Vec2 current = GetContentPosition();
    const Vec2 target(Axes[Horizontal] ? position.x : current.x, Axes[Vertical] ? position.y : current.y);
    if (target != current) {
        SetContentPosition(target);
    }
}

Extent ScrollView::Measure(Axis axis, const Extent& content) const
{
    const float least = std::min(content.Preferred, SmallestViewport);
    return Axes[axis] ? Extent{least, least, content.Preferred} : content;
}

Extent ScrollView::MeasureWidth()
{
    return Content ? Measure(Horizontal, Content->MeasureWidth()) : Extent{};
}

Extent ScrollView::MeasureHeight(float width)
{
    if (!Content) {
        return {};
    }
    // Content that scrolls sideways has its own width, so its height is measured at that and not
    // at the viewport's.
    return Measure(Vertical, Content->MeasureHeight(Axes[Horizontal] ? Content->MeasureWidth().Preferred : width));
}

void ScrollView::LateUpdate()
{
    const float seconds = Time::UnscaledDelta();
    if (!Content || seconds <= 0) {
        return;
    }
    if (Dragging) {
        // Taking the sum leaves zero for a frame without movement, so a pointer held still before
        // the release lets the speed die and no flick follows.
        Velocity = Lerp(Velocity, std::exchange(DraggedThisFrame, {}) / seconds, Decayed(VelocitySmoothing, seconds));
    } else if (IsGliding()) {
        Glide(seconds);
    } else {
        Coast(seconds);
    }

    const Rect range = GetRange();
    if (GetContentPosition() != ReportedPosition || range != ReportedRange) {
        ReportedPosition = GetContentPosition();
        ReportedRange = range;
        OnValueChanged.Emit(GetNormalizedPosition());
    }
}

void ScrollView::Coast(float seconds)
{
    constexpr float RoundingError = 0.01f;
    const Rect range = GetRange();
    const Vec2 wheelStep = Approach(WheelDistance, WheelRate, seconds);
    WheelDistance -= wheelStep;
    const Vec2 position = GetContentPosition() + Velocity * seconds + wheelStep;
    const Vec2 overshoot = position - ClampTo(range, position);
    for (const Axis axis : {Horizontal, Vertical}) {
        Velocity[axis] *=
            1 - Decayed(std::abs(overshoot[axis]) > RoundingError ? OvershootFriction : Friction, seconds);
    }
    if (glm::length(Velocity) < RestSpeed) {
        Velocity = {0, 0};
    }

    Vec2 target = position - Approach(overshoot, SpringRate, seconds);
    // Centred content that the viewport holds whole stands in the middle at once, also as it first fills, rather
    // than springing there from its start as one dragged past its end does.
    for (const Axis axis : {Horizontal, Vertical}) {
        if (CentresShortContent && range.Size()[axis] < RoundingError) {
            target[axis] = range.Min()[axis];
        }
    }
    if (glm::distance(target, GetContentPosition()) > RoundingError) {
        MoveTo(target);
    }
}

void ScrollView::OnDisabled()
{
    Dragging = false;
    StopMovement();
}

bool ScrollView::WantsDrag(Vec2 movement)
{
    // A list that its content fits has nowhere to go: the press goes on, a tile's tooltip with it, and a drag that
    // means more goes to a list further up that can move.
    const Axis axis = std::abs(movement.x) > std::abs(movement.y) ? Horizontal : Vertical;
    return Content && Axes[axis] && GetRange().Size()[axis] >= RestDistance;
}

void ScrollView::OnBeginDrag(const PointerEvent&)
{
    Dragging = true;
    GlideSeconds = 0;
    DragPosition = GetContentPosition();
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    // The difference of two converted points is in the viewport's units, whatever its scale on the
    // screen.
    const Vec2 moved =
        GetViewport().ScreenToLocal(event.Position) - GetViewport().ScreenToLocal(event.Position - event.Delta);
    DraggedThisFrame += moved;
    DragPosition += moved;
    // DragPosition keeps the full drag and only the shown position is held back: 100 units past
    // the end shows 35. Dragging back retraces the same path.
    MoveTo(Lerp(ClampTo(GetRange(), DragPosition), DragPosition, OvershootShare));
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    // Velocity stays, and Coast carries the flick on.
    Dragging = false;
    DraggedThisFrame = {0, 0};
}

bool ScrollView::OnWheel(Vec2 notches)
{
    if (!Content) {
        return false;
    }
    // An ordinary wheel turns only one way, so it moves a sideways list too.
    const Vec2 turn =
        Axes[Vertical] ? Vec2(Axes[Horizontal] ? -notches.x : 0, -notches.y) : Vec2(notches.y - notches.x, 0);
    const Rect range = GetRange();
    Velocity = {0, 0};
    GlideSeconds = 0;
    // Distance still pending is added, so quick notches add up, but not past the end. At 100 in a
    // range of 0 to 200, a step of 160 leaves 100.
    WheelDistance = ClampTo(range, GetContentPosition() + WheelDistance + turn * WheelStep) - GetContentPosition();
    // True also at either end, as long as the list can move at all.
    return range.Size() != Vec2(0);
}

} // namespace Qel
