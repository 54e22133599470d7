/*
 * Shows a marker at an end of a scroll view by how far the view is scrolled. The base class hides
 * the markers on creation and listens to `Target`; each scroll, and Initialize once, passes the
 * position and the content's surplus over the viewport to the derived class. The horizontal one
 * also glides to hidden items, which it finds by comparing screen rectangles.
 */
#include "game/ui/layout/scroll_view_side_markers.h"

#include "engine/scene/end_of_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace Qel::UI {
namespace {

/// Long enough to be seen as a move along the row, short enough to leave the next tap waiting on nothing.
constexpr float GlideSeconds = 0.3f;

} // namespace

void ScrollViewSideMarker::Initialize()
{
    // Waits for the end of the frame, so that the sizes are read after the items added in this
    // frame, not while they are being filled in.
    AtEndOfFrame({*this, [this] { OnScrolled(Target->GetNormalizedPosition()); }});
}

void ScrollViewSideMarker::OnCreated()
{
    HideMarkers();
    Target->OnValueChanged.Subscribe(*this, &ScrollViewSideMarker::OnScrolled);
}

void ScrollViewSideMarker::OnScrolled(Vec2 position)
{
    ShowMarkers(position, Target->GetContent().GetSize() - Target->GetViewport().GetSize());
}

void HorizontalScrollViewSideMarker::HideMarkers()
{
    LeftMarker->SetActive(false);
    RightMarker->SetActive(false);
}

void HorizontalScrollViewSideMarker::ShowMarkers(Vec2 position, Vec2 extra)
{
    // The surplus is checked first, which keeps the division from zero. With 200 units of surplus
    // and a threshold of 10, the left marker shows above 0.05 and the right one below 0.95.
    LeftMarker->SetActive(extra.x > 0 && position.x > LeftMarkerThreshold / extra.x);
    RightMarker->SetActive(extra.x > 0 && position.x < 1 - RightMarkerThreshold / extra.x);
}

void HorizontalScrollViewSideMarker::ShowMoreBefore()
{
    const Rect view = Target->GetViewport().GetScreenRect();
    const RectTransform* last = nullptr;
    for (const auto& child : Target->GetContent().GetObject().GetChildren()) {
        const RectTransform* item = RectTransform::Of(*child);
        if (item && child->IsActive() && item->GetScreenRect().X < view.X) {
            // Later children overwrite earlier ones, so what remains is the last one in order that
            // starts left of the view.
            last = item;
        }
    }
    if (last) {
        // Its right edge to the viewport's.
        const float share = 1 - last->GetScreenRect().Width / view.Width;
        // An item 200 wide in a view of 800 gives a share of 0.75, so it starts 600 into the view
        // and ends at its edge.
        Target->GlideTo(Target->GetPositionShowing(*last, {share, 0}), GlideSeconds);
    }
}

void HorizontalScrollViewSideMarker::ShowMoreAfter()
{
    const Rect view = Target->GetViewport().GetScreenRect();
    for (const auto& child : Target->GetContent().GetObject().GetChildren()) {
        const RectTransform* item = RectTransform::Of(*child);
        // The first item in order that ends beyond the view is taken, and goes to the left edge;
        // without one the row stays where it is.
        if (item && child->IsActive() && item->GetScreenRect().X + item->GetScreenRect().Width > view.X + view.Width) {
            Target->GlideTo(Target->GetPositionShowing(*item, {0, 0}), GlideSeconds);
            return;
        }
    }
}

void VerticalScrollViewSideMarker::HideMarkers()
{
    TopMarker->SetActive(false);
    BottomtMarker->SetActive(false);
}

void VerticalScrollViewSideMarker::ShowMarkers(Vec2 position, Vec2 extra)
{
    // The thresholds are scroll positions already, so `extra` only tells whether there is anything
    // to scroll.
    TopMarker->SetActive(extra.y > 0 && position.y < TopThreshold);
    BottomtMarker->SetActive(extra.y > 0 && position.y > BottomThreshold);
}

} // namespace Qel::UI
