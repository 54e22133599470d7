// Pans and zooms the camera over the base map, flies it in when the base opens, and hides the map behind screens.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/geometry.h"
#include "game/base/building_type.h"

#include <algorithm>

namespace Qel {
class CanvasGroup;
class GroundCamera;
} // namespace Qel

namespace Qel::Base {

/// On the root of the map, so that every drag and turn of the wheel that starts on the map reaches it. The rig moves
/// over the ground, and the zoom is the camera's dolly on the rig: greater is nearer. Both glide to their targets.
class CameraControl : public Component, public DragHandler {
public:
    static constexpr float MinimumMinPanDelta = 10;
    static constexpr float MaximumMinPanDelta = 100;

    Ref<SceneObject> Rig;
    Ref<GroundCamera> MainCamera;
    /// 1 keeps the ground under the finger.
    float PanSpeed = 1;
    float InterpolateSpeed = 8;
    /// Dolly units for a notch of the wheel.
    float ZoomSpeed = 1.5f;
    /// Added to a building's position to give the rig's.
    Vec3 OffsetForBuildingFocus{0, 0, 0};
    /// These two limit the rig's x.
    float MinBoundX = 0;
    float MaxBoundX = 0;
    /// These two limit the rig's z.
    float MinBoundY = 0;
    float MaxBoundY = 0;
    /// What may be seen: the view never reaches beyond it, at any zoom or screen shape. In the upright plane of the
    /// world's origin, where a ground point (x, 0, z) stands at (x, z * DepthRise). Empty, nothing limits the view.
    Rect Painting;
    float DefaultZoom = 0;
    float MinZoom = 0;
    float MaxZoom = 0;

    /// Null outside the base.
    static CameraControl* Find();
    /// The squared pixels that a finger must move in one step before a drag pans.
    static float MinPanDeltaFor(float screenWidth);

    void FocusOnBuilding(BuildingType buildingType, Vec3 buildingWorldPos);
    /// The same at once, also while the camera is held.
    void JumpToBuilding(BuildingType buildingType, Vec3 buildingWorldPos);
    void InstantFocusOnPos(Vec3 worldPos);
    void TutorialSetCameraPosition(Vec3 targetPosition, float targetZoom);
    void SetCameraLock(bool isLocked) { IsLocked = isLocked; }
    bool IsCameraLocked() const { return IsLocked; }
    /// Unclamped, until the next zoom clamps it.
    void ForceZoomLevel(float zoomLevel) { TargetZoomLevel = zoomLevel; }

    Vec3 GetTargetPosition() const { return TargetCamPosition; }
    float GetTargetZoom() const { return TargetZoomLevel; }
    /// Where the volumes by the edges find the camera: over the middle of its view, as high as its eye, so that a
    /// volume over a stretch of ground catches the camera that looks at it from farther out than the volume's floor.
    Vec3 GetColliderPosition() const;
    /// The farthest zoom, `MinZoom`, or nearer where this screen's shape would show beyond the painting there.
    float GetFarthestZoom() const;
    /// The nearest place to that one for the rig, within the bounds, from which the view at that zoom shows nothing
    /// beyond the painting.
    Vec3 Clamped(Vec3 rigPosition, float zoom) const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(Vec2 notches) override;

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void PanCamera(Vec2 newPanPosition);
    void ZoomCamera(float delta);
    float ClampedZoom(float zoom) const { return std::clamp(zoom, GetFarthestZoom(), MaxZoom); }
    /// Where the rig stands to look at that point of the ground.
    Vec3 Over(Vec3 worldPos) const;
    bool MayMove() const;

    float MinPanDelta = MinimumMinPanDelta;
    Vec2 LastPanPosition{0, 0};
    Vec3 TargetCamPosition{0, 0, 0};
    float TargetZoomLevel = 0;
    bool IsPanning = false;
    bool IsLocked = false;
    bool IsInstance = false;
};

/// A box of the map's world in which the camera is held at one zoom: while the camera's collider
/// (`CameraControl::GetColliderPosition`) is inside it, each physics step
/// sets the zoom's target to `AllowedZoomLevel`, over whatever the wheel asked. The map stands them over its edges,
/// above the eye of its default zoom, so that zooming out by the edge stops at the default.
class CameraBoundsFix : public Component {
public:
    float AllowedZoomLevel = 0;
    /// Around the object's position.
    Vec3 Size{0, 0, 0};

    bool Contains(Vec3 point) const;

    void FixedUpdate() override;
};

/// Clears the heads-up display away while an event's start screen shows over the base.
class HideBaseHUD : public Component {
public:
    Ref<CanvasGroup> HUDCanvasGroup;

    void OnCreated() override;
};

} // namespace Qel::Base
