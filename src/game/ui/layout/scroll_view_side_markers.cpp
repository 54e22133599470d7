#include "game/ui/layout/scroll_view_side_markers.h"

#include "engine/scene/end_of_frame.h"
#include "engine/ui/scroll_view.h"

namespace Qel::UI {

void ScrollViewSideMarker::Initialize()
{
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
    LeftMarker->SetActive(extra.x > 0 && position.x > LeftMarkerThreshold / extra.x);
    RightMarker->SetActive(extra.x > 0 && position.x < 1 - RightMarkerThreshold / extra.x);
}

void VerticalScrollViewSideMarker::HideMarkers()
{
    TopMarker->SetActive(false);
    BottomtMarker->SetActive(false);
}

void VerticalScrollViewSideMarker::ShowMarkers(Vec2 position, Vec2 extra)
{
    TopMarker->SetActive(extra.y > 0 && position.y < TopThreshold);
    BottomtMarker->SetActive(extra.y > 0 && position.y > BottomThreshold);
}

} // namespace Qel::UI
