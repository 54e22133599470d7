/*
 * Takes the player into the base: input, HUD and claiming are held back at creation, the camera is
 * brought to its default zoom, and OnDone releases everything. A frame after Start the flight
 * begins, unless TakenOver shows that HideUI, SkipIntroAnimation or a direct call came first. Both
 * the flight's timer and CompleteIntroSkip lead to OnDone, whose work is done once.
 */
#include "game/base/map/intro_camera.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/camera_control.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/base_events.h"
#include "game/events/ui_events.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"

namespace Qel::Base {
namespace {

void SetOverlayAnimating(bool isAnimating)
{
    if (UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find()) {
        overlay->IntroAnimationStateChange(isAnimating);
    }
}

} // namespace

void IntroCamera::OnCreated()
{
    // Stays off past the end of the intro, until the timer that OnDone starts has run out.
    BuildingManager::Instance().CanClaimResources = false;
    if (RootUI) {
        RootUI->SetAlpha(0);
    }
    SetMapAwake(false);
}

void IntroCamera::SetMapAwake(bool awake)
{
    if (CameraControl) {
        CameraControl->SetEnabled(awake);
    }
    if (PhysicsRaycaster) {
        PhysicsRaycaster->SetEnabled(awake);
    }
}

void IntroCamera::Start()
{
    // The components that may take the entry over have started before this one.
    Timer::NextFrame(*this, [this] {
        if (!TakenOver) {
            ShowIntroAnimation();
        }
    });
}

void IntroCamera::ShowIntroAnimation()
{
    // Also set here, so that a call made before the delayed check in Start does not lead to a
    // second flight.
    TakenOver = true;
    SetOverlayAnimating(true);
    if (CameraControl) {
        // From the farthest zoom that this screen's shape allows down to where the base is seen, from a place where
        // the painting fills the view all the way.
        const float farthest = CameraControl->GetFarthestZoom();
        CameraControl->Rig->SetPosition(CameraControl->Clamped(CameraControl->Rig->GetPosition(), farthest));
        SceneObject& camera = CameraControl->MainCamera->GetObject();
        // The tween is given only its target, so the camera has to stand at the far end before it
        // begins.
        camera.SetLocalPosition({0, 0, farthest});
        Tweens::LocalMove(camera, {0, 0, CameraControl->DefaultZoom}, Duration).SetEase(Ease::InOutSine);
    }
    // With a Duration of 1.6 the sound comes at 0.8 seconds and OnDone at 1.6. Both timers start
    // even without a CameraControl, so the intro still ends.
    FlightSound = Timer::After(*this, Duration * 0.5, [] { AudioManager::Instance().PlaySfx(SfxType::ZoomOut); });
    FlightEnd = Timer::After(*this, Duration, &IntroCamera::OnDone);
}

void IntroCamera::HideUI()
{
    // Keeps the flight from starting on the next frame. The HUD stays clear and the overlay stays
    // in its animating state until OnDone.
    TakenOver = true;
    SetOverlayAnimating(true);
}

void IntroCamera::SkipIntroAnimation()
{
    TakenOver = true;
    FlightSound.Dispose();
    // Left running, this timer would call OnDone and wake the map while whoever skipped the flight
    // is still busy.
    FlightEnd.Dispose();
    if (CameraControl) {
        SceneObject& camera = CameraControl->MainCamera->GetObject();
        // Ends the tween before the position is set, or it would go on moving the camera away from
        // there.
        Tweens::Kill(camera);
        camera.SetLocalPosition({0, 0, CameraControl->DefaultZoom});
    }
}

void IntroCamera::OnDone()
{
    // A second call would publish the events again and take the tutorial branch anew.
    if (Done) {
        return;
    }
    Done = true;
    // When OnDone comes before the delayed check in Start, this keeps a flight from starting after
    // the intro has ended.
    TakenOver = true;
    SetMapAwake(true);
    if (RootUI) {
        Tweens::Fade(*RootUI, 1, CanvasFadeInDuration);
    }
    Bus::Publish(Events::IntroAnimationFinished{});
    Bus::Publish(Events::ShowResourceBar{true});
    SetOverlayAnimating(false);
    Onboarding::TutorialManager& tutorial = Onboarding::TutorialManager::Instance();
    // Asked before InitTutorial is called, so each finished intro publishes just one of the two
    // events.
    if (tutorial.IsInitialized()) {
        Bus::Publish(Events::ReturnedToBase{});
    } else {
        Bus::Publish(Events::IntroFinishedFirstTime{});
        tutorial.InitTutorial();
    }
    Timer::After(*this, ResourceClaimUlockDelay, [] { BuildingManager::Instance().CanClaimResources = true; });
}

} // namespace Qel::Base
