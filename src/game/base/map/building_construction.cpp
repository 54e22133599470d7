/*
 * Takes a building site from its placing or loading to the moment the finished building replaces
 * it. Setup either finishes the site at once or starts a check each second, and that check or a
 * premium skip leads to BuildDone. Collecting, from the bubble, the panel or a tap on the site,
 * goes through OnCollectClicked to OnBuildingComplete, which claims once, loads the building's
 * view and sinks the scaffolding. The bubble, panel, bar and effect are handed over through
 * callbacks, so their references can still be null when other steps run.
 */
#include "game/base/map/building_construction.h"

#include "engine/motion/tweens.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district_manager.h"
#include "game/base/map/map_geometry.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/ui/layout/input_utility.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/floating_ui_root.h"

namespace Qel::Base {
namespace {

using ParticleType = BuildingParticles::ParticleType;
using AmbientType = Audio::AmbientType;

const Settings::GeneralGameSettings& GameSettings()
{
    return GameSettingsHolder::Instance().GameSettings;
}

/// The scaffolding rises from and sinks to this many units below the ground.
constexpr float ScaffoldingDepth = 1.5f;

} // namespace

// Sets Building and SelectedSlot, on which the other methods rely, so it must run before them.
// With wasLoaded true the camera stays where it is, and the controls open only for an unfinished
// site whose building asks for a pause.
void BuildingConstruction::Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& buildingSlot, bool wasLoaded)
{
    Building = std::move(building);
    SelectedSlot = buildingSlot;
    GetObject().SetName("Construction");
    ConstructionSkippedListener.Dispose();
    ConstructionSkippedListener =
        Bus::Subscribe<Events::OnConstructionSkipped>(*this, [this](const Events::OnConstructionSkipped& message) {
            // A skip of another kind, or of another building, leaves this site running.
            if (message.Type == Events::OnConstructionSkipped::SkipType::Premium && message.Building == Building) {
                BuildDone(/*instant*/ true);
            }
        });
    if (Model) {
        Model->ClipBelow = MapGeometry::GroundLineOf(buildingSlot);
    }
    if (Plot) {
        MapGeometry::LayPlot(*Plot, buildingSlot);
    }

    const bool isSmall = Building->Data->SlotType == BuildingSlotType::Small;
    if (BuildingParticles* particles = BuildingParticles::Find()) {
        particles->SpawnParticle(isSmall ? ParticleType::BuildingSmall : ParticleType::Building,
                                 GetObject().GetPosition(), {*this, &BuildingConstruction::HoldParticles});
    }
    // Time may already have run out, say with -30 left. Then no bar, rise or tick is started and
    // the site goes straight to its done state.
    if (GetTimeRemaining() <= 0) {
        BuildDone(/*instant*/ false);
    } else {
        if (UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find()) {
            root->ShowFloatingProgressBar(*BubblePoint, Building,
                                          {*this, [this](Ref<UI::FillBarUI> bar) { ProgressBar = bar; }});
        }
        if (Model) {
            SceneObject& model = Model->GetObject();
            // Put at y -1.5 before the tween starts, so that it climbs to its resting place at 0
            // rather than standing there from the first frame.
            model.SetLocalPosition({0, -ScaffoldingDepth, 0});
            Tweens::LocalMove(model, {0, 0, 0}, GameSettings().ScaffoldingAppearDuration).SetEase(Ease::OutQuad);
        }
        BuidlingTickListener.Clear();
        Timer::Every(BuidlingTickListener, 1, [this] { BuildTick(); });
    }
    // A site just placed opens its controls even where its time ran out before it stood here, as after a sleep
    // between the tap and the next frame: the player, and a lesson that waits for them, see what the tap made.
    if (!wasLoaded || (!IsDone && Building->ShouldPauseConstruction())) {
        // By now IsDone tells whether BuildDone ran above, and only then is there a bubble to
        // resume when the panel closes. If the time runs out later, BuildDone gives the open panel
        // its close callback through Refresh.
        OpenControls(/*withCloseCallback*/ IsDone);
    }
    // A new site comes into view as a tap on it would bring it, so that its controls stand round it rather than
    // over its neighbours; at once while a guided step holds the camera, which would otherwise stay where it was.
    if (CameraControl* camera = CameraControl::Find(); camera && !wasLoaded) {
        if (camera->IsCameraLocked()) {
            camera->JumpToBuilding(Building->GetBuildingType(), GetObject().GetPosition());
        } else {
            camera->FocusOnBuilding(Building->GetBuildingType(), GetObject().GetPosition());
        }
    }
}

// Runs for each effect the site spawns, before that effect starts, so that a construction effect
// has its building by the time its wait begins. Particles holds the newest effect, the one
// LetParticlesGo will end.
void BuildingConstruction::HoldParticles(BuildingParticleBehaviour& effect)
{
    Particles = effect;
    if (auto* construction = effect.GetComponent<BuildingConstructionParticle>()) {
        construction->Setup(Building);
    }
}

float BuildingConstruction::GetTimeRemaining() const
{
    return Building->GetBuildTimeRemaining();
}

// With 0.4 seconds left at one tick, the next finds about -0.6 and finishes the site, so the end
// can show up to about a second late.
void BuildingConstruction::BuildTick()
{
    if (GetTimeRemaining() <= 0) {
        BuildDone(/*instant*/ false);
    }
}

// Dropping both the tick and the skip subscription keeps either from finishing the site a second
// time. An instant finish publishes no OnBuildDone and shows no bubble, but plays the same sound.
void BuildingConstruction::BuildDone(bool instant)
{
    IsDone = true;
    BuidlingTickListener.Clear();
    ConstructionSkippedListener.Dispose();
    if (!BuildActionCompletedUI && !instant) {
        Bus::Publish(Events::OnBuildDone{Building});
        if (UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find()) {
            root->ShowBuildingActionNotification(*BubblePoint, BaseBuilding::NotificationType::BuildingComplete, false,
                                                 Ref<ClickHandler>(*this),
                                                 {*this, [this](Ref<UI::BuildingActionCompletedUI> bubble) {
                                                      BuildActionCompletedUI = bubble;
                                                      // The panel and the bubble may arrive in either
                                                      // order. If the panel is there first the bubble
                                                      // starts paused; if it comes later, the callback in
                                                      // OpenControls does the pausing.
                                                      bubble->Pause(BuildingSelectedFloatingUI != nullptr);
                                                  }});
        }
        if (BuildingSelectedFloatingUI) {
            // A panel opened while the site was still running has no close callback. Without the
            // one given here, the bubble would stay paused after the panel closes.
            BuildingSelectedFloatingUI->Refresh({*this, &BuildingConstruction::OnCollectClicked},
                                                {*this, &BuildingConstruction::OnSelectionUIClosed});
        }
    }
    AudioManager::Instance().PlaySfx(SfxType::BuildingProcessFinished);
}

void BuildingConstruction::ShowAdSpeedup()
{
    SwapParticles(/*isAdvert*/ true);
}

void BuildingConstruction::ShowPremiumSpeedup()
{
    if (Building && Building->Data) {
        SwapParticles(/*isAdvert*/ false);
    }
}

void BuildingConstruction::LetParticlesGo()
{
    // A construction effect plays until its building is constructed: one that is no longer shown is told to end, so
    // that it goes back to its pool rather than wait for a building that may never be finished.
    if (auto* construction = Particles ? Particles->GetComponent<BuildingConstructionParticle>() : nullptr) {
        construction->Cancel();
    } else if (Particles) {
        Particles->Stop();
    }
    Particles = nullptr;
}

void BuildingConstruction::SwapParticles(bool isAdvert)
{
    // The old effect must be ended first: HoldParticles overwrites Particles with the new one, and
    // the old one could then no longer be reached from here.
    LetParticlesGo();
    BuildingParticles* particles = BuildingParticles::Find();
    if (!particles) {
        return;
    }
    const bool isSmall = Building->Data->SlotType == BuildingSlotType::Small;
    // A small slot with an advert gives BuildingAdSmall; any other slot without one gives
    // BuildingPremium.
    const ParticleType type = isAdvert ? (isSmall ? ParticleType::BuildingAdSmall : ParticleType::BuildingAd)
                                       : (isSmall ? ParticleType::BuildingPremiumSmall : ParticleType::BuildingPremium);
    particles->SpawnParticle(type, GetObject().GetPosition(), {*this, &BuildingConstruction::HoldParticles});
}

void BuildingConstruction::OnPointerClick(const PointerEvent& event)
{
    // Pressing at (100, 50) and releasing at (104, 50) passes (-4, 0). A movement judged to be a
    // swipe is ignored, so dragging across a site does not open it.
    if (InputUtility::IsNotSwipeClick(event.PressPosition - event.Position)) {
        ShowConstructionUI();
    }
}

// In build or move mode a tap only clears the active selection. Otherwise it collects a finished
// site whose bubble is there, and in the remaining cases opens the controls and moves the camera.
void BuildingConstruction::ShowConstructionUI()
{
    const BuildingManager& manager = BuildingManager::Instance();
    if (manager.IsBuildModeActive || manager.IsMoveModeActive) {
        DistrictManager::Instance().DeselectActive();
        return;
    }
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    // Asked of the building rather than read from IsDone, because the time can run out between two
    // ticks. In that gap there is no bubble yet, so the tap opens the controls, already with their
    // close callback.
    const bool isDone = Building->IsContructionTimeDone();
    if (isDone && BuildActionCompletedUI) {
        OnCollectClicked();
        DistrictManager::Instance().DeselectActive();
        return;
    }
    // The controls of any other building close first; these open on a later frame.
    DistrictManager::Instance().DeselectActive();
    OpenControls(/*withCloseCallback*/ isDone);
    if (CameraControl* camera = CameraControl::Find()) {
        camera->FocusOnBuilding(Building->GetBuildingType(), GetObject().GetPosition());
    }
}

void BuildingConstruction::OpenControls(bool withCloseCallback)
{
    UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find();
    if (!root || !SelectedSlot) {
        return;
    }
    const Callback<> onClosed =
        withCloseCallback ? Callback<>(*this, &BuildingConstruction::OnSelectionUIClosed) : Callback<>();
    // The panel is known only once the last callback runs, and a bubble already floating over the
    // site is paused then.
    root->ShowBuildingLevelUI(SelectedSlot->GetObject(), SelectedSlot, AmbientType::Construction,
                              {*this, &BuildingConstruction::OnCollectClicked}, onClosed,
                              {*this, [this](Ref<UI::BuildingSelectedFloatingUI> panel) {
                                   BuildingSelectedFloatingUI = panel;
                                   if (BuildActionCompletedUI) {
                                       BuildActionCompletedUI->Pause(true);
                                   }
                               }});
}

void BuildingConstruction::OnSelectionUIClosed()
{
    if (BuildActionCompletedUI) {
        BuildActionCompletedUI->Pause(false);
    }
}

// The claim animation destroys the bubble itself, so the reference is dropped here and OnDestroyed
// does not end it again. Without a bubble, as after a premium skip, collecting goes on all the
// same.
void BuildingConstruction::OnCollectClicked()
{
    if (BuildActionCompletedUI) {
        BuildActionCompletedUI->ShowClaimAnimation({}, /*destroyOnComplete*/ true);
        BuildActionCompletedUI = nullptr;
    }
    OnBuildingComplete();
}

void BuildingConstruction::OnBuildingComplete()
{
    // A second click can come while the view is still loading; ConstructionClaimed turns it away,
    // so the building is collected once.
    if (GetObject().IsBeingDestroyed() || ConstructionClaimed || !SelectedSlot) {
        return;
    }
    if (ProgressBar) {
        ProgressBar->DestroyObject();
    }
    // Set before the manager is called, so that a call coming back here from that step is turned
    // away too.
    ConstructionClaimed = true;
    BuildingManager::Instance().CollectConstruction(Building);

    BuildingSlot& slot = *SelectedSlot;
    const std::shared_ptr<BaseBuilding> building = Building;
    // The scaffolding stands until the view has loaded, so the slot does not look empty meanwhile.
    // The view then rises as the scaffolding sinks, and the collection is announced only after the
    // view is set up.
    AddressableLoader::GetInstance<BuildingView>(
        building->Data->Prefab, slot, {*this, [this, building](Ref<BuildingView> view) {
                                           view->Setup(building, *SelectedSlot, /*showAppearAnimation*/ false);
                                           view->Rise(1, GameSettings().BuildingAppearDuration);
                                           BuildingManager::AnnounceCollectedConstruction(building);
                                           SinkAndDestroy(ScaffoldingDepth, GameSettings().ScaffoldingAppearDuration);
                                       }});
}

// Ends the effect and tells the bar, but leaves the site itself standing; SinkAndDestroy is what
// removes it.
void BuildingConstruction::OnBeforeCancel()
{
    LetParticlesGo();
    if (ProgressBar) {
        ProgressBar->OnUpgradeCancelled();
    }
}

void BuildingConstruction::SinkAndDestroy(float depth, float seconds)
{
    // The object lives on while it sinks, so its hit area is switched off to keep taps from
    // reaching it.
    if (HitArea* area = GetComponent<HitArea>()) {
        area->SetEnabled(false);
    }
    if (BuildingSelectedFloatingUI) {
        BuildingSelectedFloatingUI->Close(/*ignoreTutorial*/ true, /*stopAmbient*/ true);
    }
    // Without a picture there is no tween whose end would destroy the object, so it goes at once.
    if (!Model) {
        DestroyObject();
        return;
    }
    // Only the picture moves, a depth of 1.5 taking it to y -1.5; the object and its plot last
    // until the tween completes.
    Tweens::LocalMove(Model->GetObject(), {0, -depth, 0}, seconds)
        .SetEase(Ease::InQuad)
        .OnComplete({*this, [this] { DestroyObject(); }});
}

// A bubble that was never collected is ended here, since it would otherwise float on with no site
// behind it.
void BuildingConstruction::OnDestroyed()
{
    BuidlingTickListener.Dispose();
    ConstructionSkippedListener.Dispose();
    if (BuildActionCompletedUI) {
        BuildActionCompletedUI->End();
        BuildActionCompletedUI = nullptr;
    }
}

} // namespace Qel::Base
