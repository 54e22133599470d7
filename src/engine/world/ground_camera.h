// A camera that looks down on the x/z ground, with sprites standing on it as billboards.
#pragma once

#include "engine/world/camera.h"

namespace Qel {

/// A step in z leads half as far up the screen as a step in x leads across it, which is the 2:1 of the isometric art:
/// a painted ground is one upright sprite in the Ground layer, and OnPainting finds the spots on it. There is no
/// perspective, which would pull such a painting apart; moving nearer makes everything larger alike.
///
/// It is mounted on a rig (its parent) above the ground. Its local z is a dolly along Forward: greater is nearer.
class GroundCamera : public Camera {
public:
    static constexpr float DepthRise = 0.5f;

    /// The share of its distance from the ground that the screen's height covers.
    float HeightPerDistance = 0.5f;

    static Vec3 Right() { return {1, 0, 0}; }
    static Vec3 Forward() { return glm::normalize(Vec3(0, -DepthRise, 1)); }

    /// The ground point under a painting's pixel, counted from its anchor at the world's origin, y up.
    static Vec3 OnPainting(Vec2 pixels) { return Vec3(pixels.x, 0, pixels.y / DepthRise) / ArtPixelsPerUnit; }

    /// Where the rig stands to look at a ground point and, with the dolly at 0, see `viewHeight` units from the bottom
    /// of the screen to its top.
    Vec3 RigPositionFor(Vec3 groundPoint, float viewHeight) const
    {
        return groundPoint - Forward() * (viewHeight / HeightPerDistance);
    }

    /// Where the eye is with the rig at that position and the dolly out that far.
    static Vec3 EyeOnRig(Vec3 rigPosition, float dolly) { return rigPosition + Forward() * dolly; }
    /// The dolly at which the screen's height covers `viewHeight` units of the ground, with the rig at that height.
    float DollyFor(float rigHeight, float viewHeight) const
    {
        return rigHeight / -Forward().y - viewHeight / HeightPerDistance;
    }

    /// In the world, with the dolly.
    Vec3 GetEye() const;

    WorldView GetView() const override;
    /// What this camera would show from that eye.
    WorldView ViewFrom(Vec3 eye) const;
};

} // namespace Qel
