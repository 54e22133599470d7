// A camera that looks straight at the x/y plane, and the virtual cameras that direct it.
#pragma once

#include "engine/motion/ease.h"
#include "engine/world/camera.h"

#include <vector>

namespace Qel {

/// Half the height of the view, in units, at which art is shown at its own size on the reference canvas.
constexpr float NativeCameraSize = 540 / ArtPixelsPerUnit;

/// A drift that keeps a still shot alive. Disabling it eases the shot to rest.
class CameraSway : public Component {
public:
    /// In units.
    Vec2 Amplitude{0.12f, 0.06f};
    /// In seconds.
    float Period = 9;
};

/// A shot that the flat camera can take. Of those that are active and enabled, the highest priority is shown, and
/// among equals the one enabled last. A CameraSway on the same object makes it drift.
class VirtualCamera : public Component {
public:
    int Priority = 0;
    /// Half the height of the view, in units.
    float Size = NativeCameraSize;

    /// Without one, it stays where its object is.
    Ref<SceneObject> Follow;
    Vec2 FollowOffset{0, 0};
    /// Roughly the seconds it takes to catch up.
    float Damping = 0.3f;
    /// Keeps its view within that of this shot, however far what it follows goes: a close shot within the wide one,
    /// over which a fight's backdrop is made to reach, never shows past the backdrop's ends.
    Ref<VirtualCamera> Within;

    void OnEnabled() override;

private:
    friend class FlatCamera;

    /// Returns the middle of the shot.
    Vec2 Advance(float seconds);

    bool HasCaughtUp = false;
    float SwayTime = 0;
    float SwayWeight = 0;
};

/// Takes its place and size from the live virtual camera, if there is one, and moves its own object there.
class FlatCamera : public Camera {
public:
    /// Half the height of the view, in units.
    float Size = NativeCameraSize;
    /// On a screen narrower than this, the view keeps its width and grows taller. 0 always keeps the height.
    float MinAspect = 0;

    /// The passage from one virtual camera to the next.
    float BlendDuration = 0.4f;
    Ease BlendEase = Ease::InOutSine;

    /// Throws the view along `kick` (in units) and lets it ring out. Shakes add up, and the object does not move.
    void Shake(Vec2 kick, float duration = 0.35f);

    WorldView GetView() const override;
    void LateUpdate() override;

private:
    struct Impulse {
        Vec2 Kick;
        float Duration;
        float Age = 0;
    };

    void FollowLiveCamera(float seconds);
    /// The height of the screen that the view fills, in pixels: less than all of it on a screen narrower than
    /// MinAspect.
    float FittedHeight(Vec2 screen) const;

    Ref<VirtualCamera> Live;
    bool HasHadShot = false;
    Vec2 BlendFromCentre{0, 0};
    float BlendFromSize = 0;
    float BlendLeft = 0;
    std::vector<Impulse> Impulses;
};

} // namespace Qel
