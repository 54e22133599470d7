// The mapping from an object's own space to another: a flat rotation and scale, with depth carried along.
#pragma once

#include "foundation/geometry.h"

namespace Qel {

struct Transform {
    Vec2 XAxis{1, 0};
    Vec2 YAxis{0, 1};
    float ZScale = 1;
    Vec3 Origin{0, 0, 0};

    /// Scales, then turns anticlockwise by `degrees`, then moves.
    static Transform From(Vec3 position, float degrees, Vec3 scale);

    Vec2 Apply(Vec2 point) const
    {
        return {Origin.x + XAxis.x * point.x + YAxis.x * point.y, Origin.y + XAxis.y * point.x + YAxis.y * point.y};
    }

    Vec3 Apply(Vec3 point) const { return {Apply(Vec2(point.x, point.y)), Origin.z + ZScale * point.z}; }

    /// A transform that was scaled to nothing has no inverse: everything then maps to the origin.
    Transform Inverse() const;

    /// Applies `inner` first.
    Transform operator*(const Transform& inner) const;
};

} // namespace Qel
