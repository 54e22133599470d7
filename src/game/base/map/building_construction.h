// The scaffolding that stands on a slot while its building is built or upgraded.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/owner.h"

#include <memory>

namespace Qel {
class SpriteRenderer;
}
namespace Qel::UI {
class BuildingActionCompletedUI;
class BuildingSelectedFloatingUI;
class FillBarUI;
} // namespace Qel::UI

namespace Qel::Base {

class BaseBuilding;
class BuildingParticleBehaviour;
class BuildingSlot;

/// Runs (a bar, dust, a check each second against the server clock), is done (a bubble to collect it), and is
/// collected: the building is constructed, counted and reported, and its view rises while the scaffolding sinks.
class BuildingConstruction : public Component, public ClickHandler {
public:
    /// The scaffolding, which rises and sinks.
    Ref<SpriteRenderer> Model;
    /// Over the scaffolding, where the bubble and the bar float.
    Ref<SceneObject> BubblePoint;
    /// The bare earth under it, which stays when the picture sinks.
    Ref<SpriteRenderer> Plot;

    void Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& buildingSlot, bool wasLoaded);

    /// Negative once overdue.
    float GetTimeRemaining() const;
    float GetTimeRemainig() const { return GetTimeRemaining(); }

    void ShowConstructionUI();
    void OnCollectClicked();
    void OnBeforeCancel();
    void ShowPremiumSpeedup();
    void ShowAdSpeedup();
    /// Goes that deep into the ground, and is then destroyed.
    void SinkAndDestroy(float depth, float seconds);

    void OnPointerClick(const PointerEvent& event) override;
    void OnDestroyed() override;

    /// Already at its new level.
    std::shared_ptr<BaseBuilding> Building;
    Ref<BuildingSlot> SelectedSlot;

private:
    void BuildTick();
    void BuildDone(bool instant);
    void OnSelectionUIClosed();
    void OnBuildingComplete();
    void OpenControls(bool withCloseCallback);
    void SwapParticles(bool isAdvert);
    void LetParticlesGo();
    void HoldParticles(BuildingParticleBehaviour& effect);

    DisposableGroup BuidlingTickListener{*this};
    Subscription ConstructionSkippedListener;
    Ref<UI::BuildingActionCompletedUI> BuildActionCompletedUI;
    Ref<UI::BuildingSelectedFloatingUI> BuildingSelectedFloatingUI;
    Ref<BuildingParticleBehaviour> Particles;
    Ref<UI::FillBarUI> ProgressBar;
    bool ConstructionClaimed = false;
    bool IsDone = false;
};

/// The templates of the two sites, by the address of their scaffolding picture.
Node BuildConstructionSite(std::string_view address);

} // namespace Qel::Base
