/*
 * Turns anchors, pivot and size into a place in the parent, and lays out what has changed. Changes
 * travel two ways: MarkLayoutDirty goes up to the root, dropping cached measures, while
 * FollowAnchors goes down, moving and resizing whatever hangs from a changed rectangle.
 * UpdateLayout later descends through the dirty rectangles, lets groups place their children and
 * fits the others to their content. Slot holds the place last given by a group, and is cleared
 * when the pivot, the anchors or the parent change.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

namespace Qel {

Rect BoundsOf(const Rect& rect, const Transform& transform)
{
    // The reach is half the sum of both sides, taken absolute. A 4 by 2 rectangle after a quarter
    // turn has sides (0, 4) and (-2, 0), so the reach is (1, 2) and the box 2 by 4.
    const Vec2 center = transform.Apply(rect.Center());
    const Vec2 reach = (glm::abs(transform.XAxis * rect.Width) + glm::abs(transform.YAxis * rect.Height)) / 2.f;
    return Rect::FromCorners(center - reach, center + reach);
}

RectTransform* RectTransform::Of(const SceneObject& object)
{
    for (const auto& owned : object.GetAllComponents()) {
        Component& component = *owned;
        if (typeid(component) == typeid(RectTransform)) {
            return static_cast<RectTransform*>(&component);
        }
    }
    return nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    // Along a newly stretched axis, a size that came from the content or from a group would become a margin.
    for (const Axis axis : {Horizontal, Vertical}) {
        // Reads the old anchors, so it has to precede their assignment. A fitted width of 200 left
        // here would make the rectangle 200 wider than the span of its new anchors.
        if (!IsStretched(axis) && min[axis] != max[axis] && !Hints.Size[axis]) {
            SizeDelta[axis] = 0;
        }
    }
    if (std::exchange(Slot, std::nullopt)) {
        SetAnchoredPosition({0, 0});
    }
    AnchorMin = min;
    AnchorMax = max;
    EditHints().Floating = true;
    FollowAnchors();
}

void RectTransform::SetPivot(Vec2 pivot)
{
    if (std::exchange(Pivot, pivot) == pivot) {
        return;
    }
    // The same slot gives another position for another pivot, so the next Place must not take it
    // as unchanged.
    Slot.reset();
    MarkLayoutDirty();
    FollowAnchors(true);
}

Vec2 RectTransform::GetAnchoredPosition() const
{
    return Vec2(GetObject().GetLocalPosition()) - AnchorPoint;
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    GetObject().SetLocalPosition({AnchorPoint + position, GetObject().GetLocalPosition().z});
}

void RectTransform::SetSizeDelta(Vec2 delta)
{
    SetSizeDelta(Horizontal, delta.x);
    SetSizeDelta(Vertical, delta.y);
}

void RectTransform::SetSizeDelta(Axis axis, float delta)
{
    // An empty hint differs from any number, so giving the size that the content already had still
    // fixes it.
    if (Hints.Size[axis] != delta) {
        EditHints().Size[axis] = delta;
    }
    Vec2 both = SizeDelta;
    both[axis] = delta;
    Resize(both);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max)
{
    for (const Axis axis : {Horizontal, Vertical}) {
        if (max[axis] - min[axis] != SizeDelta[axis]) {
            SetSizeDelta(axis, max[axis] - min[axis]);
        }
    }
    SetAnchoredPosition(min + SizeDelta * Pivot);
}

Rect RectTransform::GetScreenRect() const
{
    return BoundsOf(GetRect(), GetObject().GetWorldTransform());
}

Vec2 RectTransform::ScreenToLocal(Vec2 point) const
{
    return GetObject().GetWorldTransform().Inverse().Apply(point);
}

LayoutHints& RectTransform::EditHints()
{
    MarkLayoutDirty();
    return Hints;
}

Extent RectTransform::MeasureWidth()
{
    if (!KnownWidth) {
        KnownWidth = Measure(Horizontal, 0);
    }
    return *KnownWidth;
}

Extent RectTransform::MeasureHeight(float width)
{
    if (!KnownHeight || WidthOfKnownHeight != width) {
        KnownHeight = Measure(Vertical, width);
        WidthOfKnownHeight = width;
    }
    return *KnownHeight;
}

Extent RectTransform::Measure(Axis axis, float width)
{
    if (const auto fixed = GetFixedSize(axis)) {
        return Extent::Exactly(*fixed);
    }
    Extent extent;
    for (UiComponent* part : GetParts().All) {
        extent = Extent::Larger(extent, axis == Horizontal ? part->MeasureWidth() : part->MeasureHeight(width));
    }
    return extent.Clamped(Hints.MinSize[axis], Hints.MaxSize[axis]);
}

void RectTransform::Place(const Rect& slot)
{
    AnchorMin = AnchorMax = ToAnchor(Align::TopLeft);
    SizeDelta = slot.Size();
    FollowAnchors();
    if (std::exchange(Slot, slot) != slot) {
        // The slot counts y downwards, the position upwards. A slot at (10, 20) of 100 by 40 with
        // a centred pivot gives (60, -40).
        SetAnchoredPosition({slot.X + slot.Width * Pivot.x, -slot.Y - slot.Height * (1 - Pivot.y)});
    }
}

bool RectTransform::IsPlacedByGroup()
{
    RectTransform* parent = ParentRect;
    // ParentRect may lie several objects up, past some without a rectangle, but only a direct
    // child counts as placed by its group.
    if (Hints.Floating || !parent || &parent->GetObject() != GetObject().GetParent()) {
        return false;
    }
    const LayoutGroup* group = parent->GetParts().Layout;
    return group && group->IsEnabled();
}

bool RectTransform::SpillsOut()
{
    constexpr float Tolerance = 1;
    if (!Slot || !IsPlacedByGroup()) {
        return false;
    }
    // Negative padding is how a group lets its children stand out on purpose.
    const Rect inner = ParentRect->GetParts().Layout->GetInnerRect();
    const Rect room =
        Rect::FromCorners(glm::min(inner.Min(), Vec2(0)), glm::max(inner.Max(), ParentRect->Size)).Expanded(Tolerance);
    // Shrunk about its pivot, as into a room shorter than it, it takes only the room that it shows.
    const Vec2 shrunk = glm::min(Vec2(GetObject().GetLocalScale()), Vec2(1));
    const Vec2 pivot{Slot->X + Slot->Width * Pivot.x, Slot->Y + Slot->Height * (1 - Pivot.y)};
    const Rect shown =
        Rect::FromCorners(pivot + (Slot->Min() - pivot) * shrunk, pivot + (Slot->Max() - pivot) * shrunk);
    return !room.Contains(shown.Min()) || !room.Contains(shown.Max()) || ParentRect->SpillsOut();
}

void RectTransform::MarkLayoutDirty()
{
    // It does not stop at a rectangle that is already dirty: that one may have been measured again
    // since, or marked by FollowAnchors, which keeps the cached measures.
    for (RectTransform* rect = this; rect; rect = rect->ParentRect) {
        rect->Dirty = true;
        rect->KnownWidth.reset();
        rect->KnownHeight.reset();
    }
}

void RectTransform::UpdateLayout()
{
    if (!Dirty) {
        return;
    }
    if (LayoutGroup* group = GetParts().Layout; group && group->IsEnabled()) {
        group->Arrange();
    }
    ForEachBelow(GetObject(), false, [](RectTransform& child) {
        if (child.Dirty && !child.IsPlacedByGroup()) {
            child.FitToContent();
        }
        child.UpdateLayout();
    });
    // Cleared last, since a child that is resized marks everything above it again. Inactive
    // children were skipped and stay dirty; OnEnabled marks the chain above them anew.
    Dirty = false;
}

void RectTransform::FitToContent()
{
    if (!IsStretched(Horizontal)) {
        Resize({MeasureWidth().Preferred, SizeDelta.y});
    }
    // Size.x is the width just settled, or the one that the parent gives when stretched;
    // SizeDelta.x would be only the margin then.
    if (!IsStretched(Vertical)) {
        Resize({SizeDelta.x, MeasureHeight(Size.x).Preferred});
    }
}

const RectTransform::Parts& RectTransform::GetParts()
{
    const auto& components = GetObject().GetAllComponents();
    // Resumes after the components already sorted, which relies on the list only growing at its
    // end.
    for (; KnownComponentCount < components.size(); ++KnownComponentCount) {
        auto* part = dynamic_cast<UiComponent*>(components[KnownComponentCount].get());
        if (!part) {
            continue;
        }
        KnownParts.All.push_back(part);
        if (auto* graphic = dynamic_cast<Graphic*>(part)) {
            // An image is the background of whatever shares its object.
            auto& graphics = KnownParts.Graphics;
            graphics.insert(dynamic_cast<Image*>(graphic) ? graphics.begin() : graphics.end(), graphic);
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(part)) {
            KnownParts.Layout = layout;
        } else if (auto* canvas = dynamic_cast<Canvas*>(part)) {
            KnownParts.Canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(part)) {
            KnownParts.Group = group;
        }
    }
    return KnownParts;
}

void RectTransform::OnCreated()
{
    OnParentChanged();
    // Rectangles below may have been there before this one was.
    ForEachBelow(GetObject(), true, [](RectTransform& child) { child.OnParentChanged(); });
}

void RectTransform::OnParentChanged()
{
    const RectTransform* before = ParentRect;
    FindParentRect();
    if (before == ParentRect.Get()) {
        return;
    }
    Slot.reset();
    MarkLayoutDirty();
    FollowAnchors();
}

void RectTransform::FindParentRect()
{
    RectTransform* found = nullptr;
    for (SceneObject* above = GetObject().GetParent(); above && !found; above = above->GetParent()) {
        found = Of(*above);
    }
    ParentRect = found;
}

void RectTransform::Resize(Vec2 delta)
{
    if (std::exchange(SizeDelta, delta) != delta) {
        FollowAnchors();
    }
}

void RectTransform::FollowAnchors(bool pivotMoved)
{
    const Rect parent = ParentRect ? ParentRect->GetRect() : Rect{};
    const Vec2 anchorPoint = parent.Min() + parent.Size() * (AnchorMin + (AnchorMax - AnchorMin) * Pivot);
    if (anchorPoint != AnchorPoint) {
        // Read before AnchorPoint changes, as it is derived from it; writing it back moves the
        // object along with its anchors.
        const Vec2 anchored = GetAnchoredPosition();
        AnchorPoint = anchorPoint;
        SetAnchoredPosition(anchored);
    }

    const Vec2 size = parent.Size() * (AnchorMax - AnchorMin) + SizeDelta;
    if (std::exchange(Size, size) == size && !pivotMoved) {
        return;
    }
    // The cached measures stay, as the content wants the same as before; a known height is checked
    // against its width anyway.
    for (RectTransform* rect = this; rect; rect = rect->ParentRect) {
        rect->Dirty = true;
    }
    // Runs also when only the pivot moved: GetRect counts from the pivot, so the children's anchor
    // points have shifted. Inactive ones follow too, as OnEnabled only marks the layout.
    ForEachBelow(GetObject(), true, [](RectTransform& child) { child.FollowAnchors(); });
}

} // namespace Qel
