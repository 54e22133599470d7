/*
 * Spreads the active children of an object over a circle, with the layout chosen by how many there
 * are. OnCreated indexes the layouts by their button count, RefreshButtonPositions gathers the
 * children and takes their points from LayoutFor and Place, and GetReach measures the result.
 * Nothing here watches the children, so RefreshButtonPositions has to run again after one is shown
 * or hidden.
 */
#include "engine/ui/rect_transform.h"
#include "foundation/log.h"
#include "game/base/ui/floating/building_floating_ui.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace Qel::UI {

void BuildingSelectionButtonPlacer::OnCreated()
{
    DataDict.clear();
    for (std::size_t index = 0; index < Data.size(); ++index) {
        if (DataDict.contains(Data[index].ChildrenCount)) {
            Log::Error("The button placer {} has two layouts for {} buttons; the first one serves",
                       GetObject().GetPath(), Data[index].ChildrenCount);
            continue;
        }
        // Holding an index instead of a copy lets a radius changed later in Data take effect at
        // the next refresh. Adding or reordering layouts needs this map built anew.
        DataDict.Add(Data[index].ChildrenCount, index);
    }
}

const BuildingSelectionButtonPlacer::ButtonPlacerData& BuildingSelectionButtonPlacer::LayoutFor(int count) const
{
    const std::size_t* index = DataDict.Find(count);
    // Data must hold at least one layout here, which RefreshButtonPositions checks before it
    // calls.
    return index ? Data.at(*index) : Data.back();
}

std::vector<Vec2> BuildingSelectionButtonPlacer::Place(const ButtonPlacerData& layout, int count)
{
    std::vector<Vec2> positions;
    float angle = layout.AngleOffset * std::numbers::pi_v<float> / 180;
    // With 3 buttons, 1 empty space, radius 100 and an offset of 90 degrees, the step is 90
    // degrees and the points are (0, 100), (100, 0) and (0, -100).
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(layout.EmptySpaces + count);
    for (int index = 0; index < count; ++index) {
        positions.emplace_back(std::cos(angle) * layout.Radius, std::sin(angle) * layout.Radius);
        angle -= step;
    }
    return positions;
}

void BuildingSelectionButtonPlacer::RefreshButtonPositions()
{
    if (Data.empty()) {
        return;
    }
    std::vector<RectTransform*> active;
    for (const auto& child : GetObject().GetChildren()) {
        if (child->IsActive()) {
            if (RectTransform* rect = RectTransform::Of(*child)) {
                active.push_back(rect);
            }
        }
    }
    const int count = static_cast<int>(active.size());
    const std::vector<Vec2> positions = Place(LayoutFor(count), count);
    for (std::size_t index = 0; index < active.size(); ++index) {
        active[index]->SetAnchoredPosition(positions[index]);
    }
}

Rect BuildingSelectionButtonPlacer::GetReach() const
{
    const auto* own = GetObject().GetComponent<RectTransform>();
    if (!own) {
        return {};
    }
    std::optional<Rect> reach;
    for (const auto& child : GetObject().GetChildren()) {
        const auto* rect = child->IsActive() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const Rect box = rect->GetRect().Moved(own->GetAnchoredPosition() + rect->GetAnchoredPosition());
        // The first child's box starts the union, so the placer's own middle is not drawn into it.
        reach = reach ? reach->United(box) : box;
    }
    return reach.value_or(Rect{});
}

} // namespace Qel::UI
