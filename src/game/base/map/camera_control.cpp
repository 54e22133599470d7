#include "game/base/map/camera_control.h"

#include "engine/motion/tweens.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/world/ground_camera.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/singleton.h"
#include "game/base/map/district_manager.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/events/base_events.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/camera_zoom_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

namespace Qel::Base {
namespace {

struct LiveCamera {
    Ref<CameraControl> Control;
};

} // namespace

CameraControl* CameraControl::Find()
{
    return Singleton<LiveCamera>().Control;
}

float CameraControl::MinPanDeltaFor(float screenWidth)
{
    return std::clamp(screenWidth / 100, MinimumMinPanDelta, MaximumMinPanDelta);
}

void CameraControl::OnCreated()
{
    if (!Find()) {
        Singleton<LiveCamera>().Control = *this;
        IsInstance = true;
    }
}

void CameraControl::OnDestroyed()
{
    if (IsInstance) {
        Singleton<LiveCamera>().Control = nullptr;
    }
}

void CameraControl::Start()
{
    MinPanDelta = MinPanDeltaFor(Display::Instance().GetSize().x);
    TargetCamPosition = Rig->GetPosition();
    TargetZoomLevel = DefaultZoom;
}

bool CameraControl::MayMove() const
{
    const UI::BaseBuilderRootUI* hud = UI::BaseBuilderRootUI::Find();
    return !IsLocked && (hud ? hud->CanMoveCamera() : UI::PopupRoot::Instance().CanMoveCamera());
}

void CameraControl::OnBeginDrag(const PointerEvent& event)
{
    LastPanPosition = event.PressPosition;
    IsPanning = false;
}

void CameraControl::OnDrag(const PointerEvent& event)
{
    if (!MayMove()) {
        return;
    }
    if (IsPanning || glm::dot(event.Delta, event.Delta) > MinPanDelta) {
        PanCamera(event.Position);
    }
}

void CameraControl::OnEndDrag(const PointerEvent&)
{
    IsPanning = false;
}

bool CameraControl::OnWheel(Vec2 notches)
{
    if (MayMove()) {
        ZoomCamera(notches.y * ZoomSpeed);
    }
    return true;
}

void CameraControl::PanCamera(Vec2 newPanPosition)
{
    if (!IsPanning) {
        DistrictManager::Instance().DeselectActive();
    }
    IsPanning = true;
    const WorldView view = MainCamera->GetView();
    const Vec3 moved = view.ToWorld(LastPanPosition) - view.ToWorld(newPanPosition);
    TargetCamPosition += PanSpeed * Vec3(moved.x, 0, moved.z);
    LastPanPosition = newPanPosition;
}

void CameraControl::ZoomCamera(float delta)
{
    if (delta == 0) {
        return;
    }
    DistrictManager::Instance().DeselectActive();
    TargetZoomLevel = std::clamp(TargetZoomLevel + delta, MinZoom, MaxZoom);
}

Vec3 CameraControl::Clamped(Vec3 position) const
{
    const Vec2 screen = Display::Instance().GetSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : BoundsAspect;
    const float inset = std::max(0.0f, aspect - BoundsAspect) * BoundXPerAspect;
    float low = MinBoundX + inset;
    float high = MaxBoundX - inset;
    if (low > high) {
        low = high = (MinBoundX + MaxBoundX) / 2;
    }
    return {std::clamp(position.x, low, high), position.y, std::clamp(position.z, MinBoundY, MaxBoundY)};
}

void CameraControl::Update()
{
    if (!MayMove()) {
        return;
    }
    TargetCamPosition = Clamped(TargetCamPosition);
    const float t = std::clamp(Time::Delta() * InterpolateSpeed, 0.0f, 1.0f);
    SceneObject& camera = MainCamera->GetObject();
    const float zoom = camera.GetLocalPosition().z;
    camera.SetLocalPosition({0, 0, zoom + (TargetZoomLevel - zoom) * t});
    const Vec3 rig = Rig->GetPosition();
    Rig->SetPosition(rig + (TargetCamPosition - rig) * t);
}

void CameraControl::FocusOnBuilding(BuildingType buildingType, Vec3 buildingWorldPos)
{
    const auto& zooms = GameSettingsHolder::Instance().CameraZoomSettings.BuildingZoomAmounts;
    TargetZoomLevel = std::clamp(zooms.at(buildingType), MinZoom, MaxZoom);
    TargetCamPosition.x = buildingWorldPos.x + OffsetForBuildingFocus.x;
    TargetCamPosition.z = buildingWorldPos.z + OffsetForBuildingFocus.z;
}

void CameraControl::JumpToBuilding(BuildingType buildingType, Vec3 buildingWorldPos)
{
    FocusOnBuilding(buildingType, buildingWorldPos);
    MainCamera->GetObject().SetLocalPosition({0, 0, TargetZoomLevel});
    TargetCamPosition = Clamped(TargetCamPosition);
    Rig->SetPosition(TargetCamPosition);
}

void CameraControl::InstantFocusOnPos(Vec3 worldPos)
{
    TargetCamPosition.x = worldPos.x + OffsetForBuildingFocus.x;
    TargetCamPosition.z = worldPos.z + OffsetForBuildingFocus.z;
    Rig->SetPosition(TargetCamPosition);
}

void CameraControl::TutorialSetCameraPosition(Vec3 targetPosition, float targetZoom)
{
    TargetZoomLevel = std::clamp(targetZoom, MinZoom, MaxZoom);
    MainCamera->GetObject().SetLocalPosition({0, 0, TargetZoomLevel});
    TargetCamPosition = Clamped(targetPosition);
    Rig->SetPosition(TargetCamPosition);
}

void HideBaseHUD::OnCreated()
{
    Bus::Subscribe<Events::SetBaseHUDHidden>(*this, [this](const Events::SetBaseHUDHidden& message) {
        // The fade-in at the end of the base's intro would otherwise bring it back.
        Tweens::Kill(*HUDCanvasGroup);
        HUDCanvasGroup->SetAlpha(message.IsHidden ? 0 : 1);
    });
}

} // namespace Qel::Base
