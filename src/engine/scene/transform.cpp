/*
 * Builds, inverts and chains transforms held as two scaled axes, a depth scale and an origin.
 * Inverse and the product both place origins through Apply, so all three must agree on the same
 * axis layout.
 */
#include "engine/scene/transform.h"

#include <cmath>
#include <numbers>

namespace Qel {

Transform Transform::From(Vec3 position, float degrees, Vec3 scale)
{
    if (degrees == 0) {
        return {{scale.x, 0}, {0, scale.y}, scale.z, position};
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {{cos * scale.x, sin * scale.x}, {-sin * scale.y, cos * scale.y}, scale.z, position};
}

Transform Transform::Inverse() const
{
    const float determinant = XAxis.x * YAxis.y - YAxis.x * XAxis.y;
    const float factor = determinant == 0 ? 0 : 1 / determinant;
    Transform inverse{
        {YAxis.y * factor, -XAxis.y * factor}, {-YAxis.x * factor, XAxis.x * factor}, ZScale == 0 ? 0 : 1 / ZScale};
    // Origin is still zero here, so Apply only turns and scales: an origin of 6 under a scale of 2
    // becomes -3.
    inverse.Origin = inverse.Apply(-Origin);
    return inverse;
}

Transform Transform::operator*(const Transform& inner) const
{
    // Axes are directions, so the outer origin is left out of them.
    const auto turn = [this](Vec2 axis) {
        return Vec2(XAxis.x * axis.x + YAxis.x * axis.y, XAxis.y * axis.x + YAxis.y * axis.y);
    };
    return {turn(inner.XAxis), turn(inner.YAxis), ZScale * inner.ZScale, Apply(inner.Origin)};
}

} // namespace Qel
