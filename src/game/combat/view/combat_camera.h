// The fight's eye: a wide shot that sways gently, a close shot that follows a fighter or a point, and the shake of a
// heavy blow.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class CameraSway;
class FlatCamera;
class VirtualCamera;
} // namespace Qel

namespace Qel::Combat {

class CombatCamera : public Component {
public:
    /// How far a blow throws the view, in world units.
    static constexpr float ShakeStrength = 0.16f;
    /// What stands deeper is out of the shot: the fighters go there while a panel covers the fight.
    static constexpr float FarDepth = 50;

    Ref<FlatCamera> Camera;
    Ref<VirtualCamera> MainCamera;
    Ref<VirtualCamera> TargetCamera;
    Ref<CameraSway> IdleSway;
    Ref<SceneObject> TargetCameraCenterPoint;

    /// Null outside a combat scene.
    static CombatCamera* Find();

    void Target(SceneObject& target);
    void Target(Vec3 point);
    void Center();
    void Shake(Vec3 position);
    void SetIdleCameraPaused(bool isPaused);
    bool IsTargeting() const;

    void OnCreated() override;
    void OnDestroyed() override;
};

/// The camera and its two shots, for a combat scene.
Node BuildTemplate(CombatCamera& camera);

} // namespace Qel::Combat
