/*
 * Finds the eye from rig and dolly, then the ground point it looks at and the zoom.
 */
#include "engine/world/ground_camera.h"

#include "engine/render/display.h"

#include <algorithm>

namespace Qel {
namespace {

/// A dolly that would pass through the ground stops here.
constexpr float NearestDistance = 1;

} // namespace

Vec3 GroundCamera::GetEye() const
{
    const float dolly = GetObject().GetLocalPosition().z;
    // The object's position already holds the dolly as a step in z, so that comes off before
    // Forward carries it.
    return EyeOnRig(GetObject().GetPosition() - Vec3(0, 0, dolly), dolly);
}

WorldView GroundCamera::GetView() const
{
    return ViewFrom(GetEye());
}

WorldView GroundCamera::ViewFrom(Vec3 eye) const
{
    const Vec2 screen = Display::Instance().GetSize();
    const float distance = eye.y / -Forward().y;
    // The limit holds back the zoom alone; the focus below uses the unlimited distance.
    const float viewHeight = std::max(distance, NearestDistance) * HeightPerDistance;
    return {eye + Forward() * distance, screen.y / viewHeight, DepthRise, screen};
}

} // namespace Qel
