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

/// The nearest of [low, high] to the value, or their middle when the range is empty.
float ClampOrMiddle(float value, float low, float high)
{
    return low <= high ? std::clamp(value, low, high) : (low + high) / 2;
}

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
    TargetZoomLevel = ClampedZoom(DefaultZoom);
    TargetCamPosition = Clamped(Rig->GetPosition(), TargetZoomLevel);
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
    TargetZoomLevel = ClampedZoom(TargetZoomLevel + delta);
}

Vec3 CameraControl::GetColliderPosition() const
{
    const Vec3 focus = MainCamera->GetView().Focus;
    return {focus.x, MainCamera->GetEye().y, focus.z};
}

float CameraControl::GetFarthestZoom() const
{
    const Vec2 screen = Display::Instance().GetSize();
    if (Painting.Width <= 0 || Painting.Height <= 0 || screen.x <= 0 || screen.y <= 0) {
        return MinZoom;
    }
    // The farthest view that the painting still fills, in height and in width.
    const float viewHeight = std::min(Painting.Height, Painting.Width * screen.y / screen.x);
    return std::clamp(MainCamera->DollyFor(Rig->GetPosition().y, viewHeight), MinZoom, std::max(MinZoom, MaxZoom));
}

Vec3 CameraControl::Clamped(Vec3 rigPosition, float zoom) const
{
    Vec3 place(std::clamp(rigPosition.x, MinBoundX, MaxBoundX), rigPosition.y,
               std::clamp(rigPosition.z, MinBoundY, MaxBoundY));
    if (Painting.Width <= 0 || Painting.Height <= 0) {
        return place;
    }
    // The middle of the view moves with the rig, so the rig moves by as much as the middle must.
    const WorldView view = MainCamera->ViewFrom(GroundCamera::EyeOnRig(place, zoom));
    const Vec2 half = view.ScreenSize / (2 * view.Zoom);
    const Vec2 middle(view.Focus.x, view.Focus.z * view.DepthRise);
    const Vec2 low = Painting.Min() + half;
    const Vec2 high = Painting.Max() - half;
    place.x += ClampOrMiddle(middle.x, low.x, high.x) - middle.x;
    place.z += (ClampOrMiddle(middle.y, low.y, high.y) - middle.y) / view.DepthRise;
    return place;
}

void CameraControl::Update()
{
    if (!MayMove()) {
        return;
    }
    // A forced zoom may lie beyond the limits, but never so far out that more than the painting shows.
    const float target = std::max(TargetZoomLevel, GetFarthestZoom());
    const float t = std::clamp(Time::Delta() * InterpolateSpeed, 0.0f, 1.0f);
    SceneObject& camera = MainCamera->GetObject();
    const float dolly = camera.GetLocalPosition().z;
    const float zoom = dolly + (target - dolly) * t;
    camera.SetLocalPosition({0, 0, zoom});
    // The view is kept on the painting at the zoom it has reached, not the one it glides to: zooming out by an edge
    // pushes it in only as far as it has come, so that a volume there that holds the zoom leaves it where it was.
    TargetCamPosition = Clamped(TargetCamPosition, std::max(zoom, GetFarthestZoom()));
    const Vec3 rig = Rig->GetPosition();
    Rig->SetPosition(Clamped(rig + (TargetCamPosition - rig) * t, zoom));
}

Vec3 CameraControl::Over(Vec3 worldPos) const
{
    // At the rig's own height, which the target has only once the camera has started: a lesson that lights a
    // building as the base opens focuses on it before that.
    return {worldPos.x + OffsetForBuildingFocus.x, Rig->GetPosition().y, worldPos.z + OffsetForBuildingFocus.z};
}

void CameraControl::FocusOnBuilding(BuildingType buildingType, Vec3 buildingWorldPos)
{
    const auto& zooms = GameSettingsHolder::Instance().CameraZoomSettings.BuildingZoomAmounts;
    TargetZoomLevel = ClampedZoom(zooms[buildingType]);
    TargetCamPosition = Over(buildingWorldPos);
}

void CameraControl::JumpToBuilding(BuildingType buildingType, Vec3 buildingWorldPos)
{
    FocusOnBuilding(buildingType, buildingWorldPos);
    MainCamera->GetObject().SetLocalPosition({0, 0, TargetZoomLevel});
    TargetCamPosition = Clamped(TargetCamPosition, TargetZoomLevel);
    Rig->SetPosition(TargetCamPosition);
}

void CameraControl::InstantFocusOnPos(Vec3 worldPos)
{
    TargetCamPosition = Clamped(Over(worldPos), MainCamera->GetObject().GetLocalPosition().z);
    Rig->SetPosition(TargetCamPosition);
}

void CameraControl::TutorialSetCameraPosition(Vec3 targetPosition, float targetZoom)
{
    TargetZoomLevel = ClampedZoom(targetZoom);
    MainCamera->GetObject().SetLocalPosition({0, 0, TargetZoomLevel});
    TargetCamPosition = Clamped(targetPosition, TargetZoomLevel);
    Rig->SetPosition(TargetCamPosition);
}

bool CameraBoundsFix::Contains(Vec3 point) const
{
    const Vec3 offset = glm::abs(point - GetObject().GetPosition());
    return offset.x <= Size.x / 2 && offset.y <= Size.y / 2 && offset.z <= Size.z / 2;
}

void CameraBoundsFix::FixedUpdate()
{
    if (CameraControl* camera = CameraControl::Find(); camera && Contains(camera->GetColliderPosition())) {
        camera->ForceZoomLevel(AllowedZoomLevel);
    }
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
