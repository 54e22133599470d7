// A finished building as it stands on the base map.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/owner.h"

#include <memory>

namespace Qel {
class SpriteRenderer;
}
namespace Qel::Audio {
enum class AmbientType : int;
}
namespace Qel::UI {
class BuildingCombinedNotificationUI;
class FloatingProgressBarFillUI;
} // namespace Qel::UI

namespace Qel::Base {

class BaseBuilding;
class BuildingActiveParticle;
class BuildingNewParticle;
class BuildingSlot;
class MoveWidget3D;

/// The player's handle on a building: a tap collects what it has ready or opens its controls, and a long press
/// starts moving it. It shows the building's bubble and its particles, and follows the building's flags.
class BuildingView : public Component, public ClickHandler, public PressHandler {
public:
    /// The picture, which rises and sinks; the view's own object stays on its slot.
    Ref<SpriteRenderer> Model;
    /// Over the roof, where the bubble and the hold bar float.
    Ref<SceneObject> BubblePoint;
    /// The bare earth under it, which stays when the picture sinks.
    Ref<SpriteRenderer> Plot;
    /// Added, in the world, to its place on its slot.
    Vec3 GlobalOffset{0, 0, 0};

    /// On another slot than before, frees the one that it leaves.
    void Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& parentSlot, bool showAppearAnimation);
    Ref<BuildingSlot> GetSlot() const { return ParentSlot; }
    Audio::AmbientType GetAmbientType() const;

    void SetSelected(bool selected);
    /// What a tap opens; also for screens that lead the player to the building.
    void ShowBuildingUI();
    void CollectResource();
    void OnBeforeUpgrade();
    void OnSelectionUIClosed();
    void DestroyMoveUI();
    /// Goes that many building heights into the ground, and is then destroyed.
    void SinkAndDestroy(float depth, float seconds);
    /// Rises out of the ground from that many building heights below it.
    void Rise(float depth, float seconds, float delay = 0);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    void OnDestroyed() override;

    std::shared_ptr<BaseBuilding> Building;

private:
    void Subscribe();
    void CreateNotification();
    void OnNotificationStatus();
    void OnClaimLocked(bool locked);
    void OnIsNew(bool isNew);
    void OnCanUpgrade(bool canUpgrade);
    void OnBuildingActive(bool active);
    void UpdateParticlePosition();

    void StartHoldDelay();
    void StartHold();
    bool HoldStep();
    void ReleaseHold();
    void RequestMove();
    void DestroyFillBar();
    float MoveWidgetHeight() const;

    Ref<BuildingSlot> ParentSlot;
    DisposableGroup BuildingListeners{*this};
    DisposableGroup HoldForMoveDisposable{*this};
    Vec2 PointDownPosition{0, 0};
    /// Where the pointer is now, while the press is held.
    Vec2 HoldEndPosition{0, 0};
    float HoldElapsed = 0;
    Ref<UI::BuildingCombinedNotificationUI> CurrentNotification;
    Ref<UI::FloatingProgressBarFillUI> FloatingProgressBarFillUI;
    Ref<MoveWidget3D> MoveWidget;
    bool BlockClick = false;
    bool IsHolding = false;
    Ref<BuildingActiveParticle> BuildingActiveParticle;
    Ref<BuildingNewParticle> BuildingNewParticle;
    bool IsLoadingNotification = false;
};

/// The four arrows around a building that is being moved.
class MoveWidget3D : public Component {
public:
    static constexpr std::string_view Address = "MoveWidget3D";

    float SpacingSmallBuilding = 1.6f;
    float SpacingBigBuilding = 2.8f;
    /// Up, down, right and left.
    std::vector<Ref<SceneObject>> Arrows;

    void Init(bool isSmall);
};

Node BuildTemplate(MoveWidget3D& widget);

/// The template of a view of the building picture at `address`, for the catalogue.
Node BuildBuildingView(std::string_view address);

} // namespace Qel::Base
