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
    return GetObject().GetPosition() - Vec3(0, 0, dolly) + Forward() * dolly;
}

WorldView GroundCamera::GetView() const
{
    const Vec2 screen = Display::Instance().GetSize();
    const Vec3 eye = GetEye();
    const float distance = eye.y / -Forward().y;
    const float viewHeight = std::max(distance, NearestDistance) * HeightPerDistance;
    return {eye + Forward() * distance, screen.y / viewHeight, DepthRise, screen};
}

} // namespace Qel
