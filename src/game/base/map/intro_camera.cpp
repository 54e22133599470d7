#include "game/base/map/intro_camera.h"

#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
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
    BuildingManager::Instance().CanClaimResources = false;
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
    TakenOver = true;
    SetOverlayAnimating(true);
    Timer::After(*this, Duration, &IntroCamera::OnDone);
}

void IntroCamera::HideUI()
{
    TakenOver = true;
    SetOverlayAnimating(true);
}

void IntroCamera::SkipIntroAnimation()
{
    TakenOver = true;
}

void IntroCamera::OnDone()
{
    if (Done) {
        return;
    }
    Done = true;
    TakenOver = true;
    Bus::Publish(Events::IntroAnimationFinished{});
    Bus::Publish(Events::ShowResourceBar{true});
    SetOverlayAnimating(false);
    Onboarding::TutorialManager& tutorial = Onboarding::TutorialManager::Instance();
    if (tutorial.IsInitialized()) {
        Bus::Publish(Events::ReturnedToBase{});
    } else {
        Bus::Publish(Events::IntroFinishedFirstTime{});
        tutorial.InitTutorial();
    }
    Timer::After(*this, ResourceClaimUlockDelay, [] { BuildingManager::Instance().CanClaimResources = true; });
}

} // namespace Qel::Base
