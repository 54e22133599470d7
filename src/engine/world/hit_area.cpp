/*
 * Finds which area of the world lies under a screen point. Outlines are carried from the object's
 * space to the screen, where an even-odd test decides. Both picking methods need an active
 * raycaster beside an enabled main camera, then take the front-most area that the camera sees and
 * that contains the point.
 */
#include "engine/world/hit_area.h"

#include "engine/ui/pointer_router.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

#include <numeric>
#include <ranges>

namespace Qel {

std::vector<Vec2> HitArea::Box(Rect rect)
{
    const Quad corners = QuadBetween(rect.Min(), rect.Max());
    return {corners.begin(), corners.end()};
}

// Width 2 and height 1 give a bottom corner at (0, -0.5), sides at x = 1 and -1 from y = 0 to 1,
// and a top corner at (0, 1.5).
std::vector<Vec2> HitArea::Plot(float width, float height)
{
    const float side = width / 2;
    const float depth = side / 2;
    return {{0, -depth}, {side, 0}, {side, height}, {0, height + depth}, {-side, height}, {-side, 0}};
}

namespace {

/// A point is inside when a ray to its right crosses the outline an odd number of times.
bool IsInside(const std::vector<Vec2>& outline, Vec2 screenPoint)
{
    bool isInside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i] - screenPoint;
        const Vec2 to = outline[(i + 1) % outline.size()] - screenPoint;
        // A corner exactly on the ray counts as below it, so an outline passing through there is
        // counted once, and the differing signs keep the divisor from being 0. An edge from (2,
        // -1) to (4, 3) crosses at x = 2.5, to the right.
        if ((from.y > 0) != (to.y > 0) && from.x + (to.x - from.x) * from.y / (from.y - to.y) > 0) {
            isInside = !isInside;
        }
    }
    return isInside;
}

} // namespace

bool HitArea::Contains(const WorldView& view, Vec2 screenPoint) const
{
    return IsInside(GetScreenOutline(view), screenPoint);
}

Vec2 HitArea::GetScreenCentre(const WorldView& view) const
{
    const std::vector<Vec2> outline = GetScreenOutline(view);
    // The mean of the corners, which can fall outside a hollow outline. The count is not 0, since
    // an empty Outline has been replaced by a box.
    return std::accumulate(outline.begin(), outline.end(), Vec2(0)) / static_cast<float>(outline.size());
}

Rect HitArea::GetScreenBounds(const WorldView& view) const
{
    return Rect::Around(GetScreenOutline(view));
}

std::vector<Vec2> HitArea::GetScreenOutline(const WorldView& view) const
{
    std::vector<Vec2> outline = Outline;
    if (outline.empty()) {
        // These bounds already reflect FlipX. An object with an empty Outline must have a
        // SpriteRenderer.
        outline = Box(GetObject().RequireComponent<SpriteRenderer>().GetLocalBounds());
    }
    const Transform toScreen = view.ToScreen(GetObject().GetWorldTransform());
    for (Vec2& point : outline) {
        point = toScreen.Apply(point);
    }
    return outline;
}

void PhysicsRaycaster::OnCreated()
{
    // The router listens from its first use on, and a scene need not have an interface to use it first.
    PointerRouter::Instance();
}

HitArea* PhysicsRaycaster::Pick(Vec2 screenPoint, const SceneObject* within)
{
    const Camera* camera = Camera::Main();
    const PhysicsRaycaster* raycaster = camera ? camera->GetComponent<PhysicsRaycaster>() : nullptr;
    if (!raycaster || !raycaster->IsActiveAndEnabled() || !camera->IsEnabled()) {
        return nullptr;
    }
    const WorldView view = camera->GetView();
    const std::vector<WorldElement*> elements = WorldElement::BackToFront();
    for (WorldElement* element : elements | std::views::reverse) {
        auto* area = dynamic_cast<HitArea*>(element);
        // Renderers are elements too, and the cast leaves them out. The outline is built only for
        // areas that pass the other tests.
        if (area && (!within || area->GetObject().IsWithin(*within)) && camera->Sees(*area) &&
            area->Contains(view, screenPoint)) {
            return area;
        }
    }
    return nullptr;
}

std::vector<HitArea*> PhysicsRaycaster::PickEach(std::span<const Vec2> screenPoints)
{
    std::vector<HitArea*> found(screenPoints.size(), nullptr);
    const Camera* camera = Camera::Main();
    const PhysicsRaycaster* raycaster = camera ? camera->GetComponent<PhysicsRaycaster>() : nullptr;
    if (!raycaster || !raycaster->IsActiveAndEnabled() || !camera->IsEnabled()) {
        return found;
    }
    const WorldView view = camera->GetView();
    // The front first.
    std::vector<std::pair<HitArea*, std::vector<Vec2>>> areas;
    // One view and one set of outlines serve all the points, and keeping the front-to-back order
    // makes the first match below the front-most.
    for (WorldElement* element : WorldElement::BackToFront() | std::views::reverse) {
        if (auto* area = dynamic_cast<HitArea*>(element); area && camera->Sees(*area)) {
            areas.emplace_back(area, area->GetScreenOutline(view));
        }
    }
    for (std::size_t index = 0; index < screenPoints.size(); ++index) {
        const auto hit = std::ranges::find_if(
            areas, [point = screenPoints[index]](const auto& area) { return IsInside(area.second, point); });
        found[index] = hit == areas.end() ? nullptr : hit->first;
    }
    return found;
}

} // namespace Qel
