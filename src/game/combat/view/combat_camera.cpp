#include "game/combat/view/combat_camera.h"

#include "engine/world/flat_camera.h"
#include "engine/world/hit_area.h"
#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/events/tutorial_events.h"

namespace Qel::Combat {
namespace {

struct LiveCamera {
    Ref<CombatCamera> Camera;
};

/// The close shot sees this share of the wide one.
constexpr float CloseShotShare = 0.78f;
constexpr int CloseShotPriority = 10;
/// Both lines of five span the width of a wide screen; a squarer one shows more sky and ground instead of less of them.
constexpr float FightersAspect = 16.f / 9.f;

} // namespace

CombatCamera* CombatCamera::Find()
{
    const auto* live = FindSingleton<LiveCamera>();
    return live ? live->Camera.Get() : nullptr;
}

void CombatCamera::OnCreated()
{
    Singleton<LiveCamera>().Camera = *this;
    Bus::Subscribe<Events::ShowDialogue>(*this, [this] { SetIdleCameraPaused(true); });
    Bus::Subscribe<Events::DialogueCompleted>(*this, [this] { SetIdleCameraPaused(false); });
}

void CombatCamera::OnDestroyed()
{
    if (auto* live = FindSingleton<LiveCamera>(); live && live->Camera.Get() == this) {
        live->Camera = {};
    }
}

void CombatCamera::Target(SceneObject& target)
{
    TargetCamera->Follow = target;
    TargetCamera->GetObject().SetActive(true);
}

void CombatCamera::Target(Vec3 point)
{
    TargetCameraCenterPoint->SetPosition(point);
    Target(*TargetCameraCenterPoint);
}

void CombatCamera::Center()
{
    TargetCamera->GetObject().SetActive(false);
}

bool CombatCamera::IsTargeting() const
{
    return TargetCamera->GetObject().IsActiveInHierarchy();
}

void CombatCamera::Shake(Vec3)
{
    Camera->Shake({0, ShakeStrength});
}

void CombatCamera::SetIdleCameraPaused(bool isPaused)
{
    IdleSway->SetEnabled(!isPaused);
}

Node BuildTemplate(CombatCamera& camera)
{
    Node close = Node("TargetCamera").With<VirtualCamera>([](VirtualCamera& shot) {
        shot.Priority = CloseShotPriority;
        shot.Size = NativeCameraSize * CloseShotShare;
        shot.FollowOffset = {0, 1.2f};
    });
    const Node overview = Node("Overview").With<VirtualCamera>().With<CameraSway>();
    // The backdrop reaches past the wide shot, with room for its sway, and no further.
    close.Get<VirtualCamera>().Within = overview.Get<VirtualCamera>();
    return Node("CombatCamera")
        .Children(Node("MainCamera")
                      .With<FlatCamera>([](FlatCamera& eye) {
                          eye.MinAspect = FightersAspect;
                          eye.FarDepth = CombatCamera::FarDepth;
                      })
                      .With<PhysicsRaycaster>()
                      .As(camera.Camera),
                  Node(overview).As(camera.MainCamera).As(camera.IdleSway), close.As(camera.TargetCamera).Inactive(),
                  Node("TargetPoint").As(camera.TargetCameraCenterPoint));
}

} // namespace Qel::Combat
