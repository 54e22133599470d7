// How the world is measured, and how a camera lays it on the screen.
#pragma once

#include "engine/scene/transform.h"

namespace Qel {

/// Art pixels in one unit of the world. The world is y-up, and z leads away from the player.
constexpr float ArtPixelsPerUnit = 100;

/// A parallel projection that never turns or squeezes the x/y plane, so art keeps its shape under every camera.
struct WorldView {
    /// The world point in the middle of the screen.
    Vec3 Focus{0, 0, 0};
    /// Screen pixels for one unit.
    float Zoom = ArtPixelsPerUnit;
    /// How far up the screen a step in z leads, as a share of a step in y.
    float DepthRise = 0;
    Vec2 ScreenSize{0, 0};

    Vec2 ToScreen(Vec3 point) const
    {
        const Vec3 offset = point - Focus;
        return ScreenSize / 2.0f + Vec2(offset.x, offset.y + offset.z * DepthRise) * Zoom;
    }

    /// From an object's own x and y to the screen.
    Transform ToScreen(const Transform& object) const
    {
        return {object.XAxis * Zoom, object.YAxis * Zoom, 1, Vec3(ToScreen(object.Origin), 0)};
    }

    /// The point on the ground (y = 0), or for a flat view in the plane z = 0.
    Vec3 ToWorld(Vec2 screenPoint) const
    {
        const Vec2 offset = (screenPoint - ScreenSize / 2.0f) / Zoom;
        const float up = Focus.y + offset.y;
        return DepthRise == 0 ? Vec3(Focus.x + offset.x, up, 0) : Vec3(Focus.x + offset.x, 0, Focus.z + up / DepthRise);
    }
};

} // namespace Qel
