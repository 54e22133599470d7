#include "game/tutorial/guide_placement.h"

#include "engine/render/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_router.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI::GuidePlacement {
namespace {

/// Points across and down each rectangle: dense enough to find a button under a speech bubble.
constexpr int Columns = 8;
constexpr int Rows = 5;

std::vector<Vec2> PointsOver(std::span<const Rect> rectangles)
{
    std::vector<Vec2> points;
    for (const Rect& rect : rectangles) {
        for (int column = 0; column < Columns; ++column) {
            for (int row = 0; row < Rows; ++row) {
                const Vec2 share{(static_cast<float>(column) + 0.5f) / Columns,
                                 (static_cast<float>(row) + 0.5f) / Rows};
                points.push_back(rect.Min() + share * rect.Size());
            }
        }
    }
    return points;
}

/// The target, on whose edge the arrow stands, or what holds it, such as the panel under it. What hangs from the
/// target outside the lit area, such as the caption under a button, is to be seen as much as anything else.
bool HoldsTarget(const SceneObject& control, const SceneObject* target)
{
    return target && target->IsWithin(control);
}

} // namespace

float CoverOf(std::span<const Rect> rectangles, const Sight& sight)
{
    const std::vector<Vec2> points = PointsOver(rectangles);
    const std::vector<PointerRouter::Seen> seen =
        PointerRouter::Instance().FindControlsAndWordsAt(points, sight.Overlay);
    const Vec2 size = Display::Instance().GetSize();
    const Rect screen{0, 0, size.x, size.y};
    // How much of each thing is hidden, the lit target first, in the order they are met.
    struct Hidden {
        const SceneObject* Object = nullptr;
        Rect Bounds;
        float Area = 0;
        float Weight = 1;
    };
    std::vector<Hidden> hidden{{.Bounds = sight.Lit, .Weight = LitWeight}};
    float offScreen = 0;
    constexpr int PointsEach = Columns * Rows;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Rect& rect = rectangles[index / PointsEach];
        const float cell = rect.Width * rect.Height / PointsEach;
        const Vec2 point = points[index];
        if (!screen.Contains(point)) {
            offScreen += 1.0f / PointsEach;
        } else if (sight.Lit.Contains(point)) {
            hidden.front().Area += cell;
        } else if (const SceneObject* thing = seen[index].Object; thing && !HoldsTarget(*thing, sight.Target)) {
            const auto known = std::ranges::find(hidden, thing, &Hidden::Object);
            if (known == hidden.end()) {
                hidden.push_back({thing, seen[index].Bounds, cell, seen[index].InWorld ? WorldWeight : 1.0f});
            } else {
                known->Area += cell;
            }
        }
    }
    // A little of a thing hidden already hides it in part: a corner of a building over which she stands is missed.
    float cover = offScreen * LitWeight;
    for (const Hidden& each : hidden) {
        const float whole = each.Bounds.Width * each.Bounds.Height;
        const float share = whole > 0 ? std::min(1.0f, each.Area / whole) : (each.Area > 0 ? 1.0f : 0.0f);
        cover += each.Weight * std::sqrt(share);
    }
    return cover;
}

std::size_t LeastCovering(std::span<const std::vector<Rect>> places, const Sight& sight)
{
    std::size_t best = 0;
    float least = 0;
    for (std::size_t index = 0; index < places.size(); ++index) {
        const float cover = CoverOf(places[index], sight);
        if (index == 0 || cover < least) {
            best = index;
            least = cover;
        }
        if (least == 0) {
            break;
        }
    }
    return best;
}

} // namespace Qel::UI::GuidePlacement
