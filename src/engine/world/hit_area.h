// What can be tapped in the world.
#pragma once

#include "engine/world/world_element.h"

#include <span>
#include <vector>

namespace Qel {

/// A pointer that the interface lets through goes to the front-most area under it, and from there to the nearest
/// handler on its object or above, as in the interface.
class HitArea : public WorldElement {
public:
    /// A polygon in the object's own x and y, in units. When empty, the bounds of the object's sprite.
    std::vector<Vec2> Outline;

    static std::vector<Vec2> Box(Rect rect);
    /// An isometric plot around the object, and the block of `height` that stands on it.
    static std::vector<Vec2> Plot(float width, float height = 0);

    bool Contains(const WorldView& view, Vec2 screenPoint) const;
    /// A screen point in its middle.
    Vec2 GetScreenCentre(const WorldView& view) const;
    /// The upright bounds of its outline on the screen.
    Rect GetScreenBounds(const WorldView& view) const;
    /// Its outline on the screen, in screen pixels, in the order of `Outline`.
    std::vector<Vec2> GetScreenOutline(const WorldView& view) const;
};

/// Beside a camera: while it is enabled, pointers reach the world.
class PhysicsRaycaster : public Component {
public:
    /// The front-most area at a screen point under the main camera, of those within `within` where it is given; null
    /// when that has no enabled raycaster.
    static HitArea* Pick(Vec2 screenPoint, const SceneObject* within = nullptr);
    /// The same for many points at once, each area's outline taken once.
    static std::vector<HitArea*> PickEach(std::span<const Vec2> screenPoints);

    void OnCreated() override;
};

} // namespace Qel
