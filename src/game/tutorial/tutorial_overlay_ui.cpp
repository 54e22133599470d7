#include "game/tutorial/tutorial_overlay_ui.h"

#include "game/tutorial/tutorial_chapter.h"

namespace Qel::UI {

bool TutorialOverlayUI::CheckID(std::string_view stepID) const
{
    return CurrentStep && CurrentStep->GetStepID() == stepID;
}

bool TutorialOverlayUI::CheckChapterID(std::string_view chapterID) const
{
    return CurrentStep && CurrentStep->GetChapterID() == chapterID;
}

void TutorialOverlayUI::OnCreated()
{
    // The newest overlay serves: the scene that held the one before is on its way out.
    Singleton<Ref<TutorialOverlayUI>>() = *this;
    SetTutorialOverlayVisible(false, false);
    SetPlayerInputPause(false);
}

void TutorialOverlayUI::OnDestroyed()
{
    Ref<TutorialOverlayUI>& registered = Singleton<Ref<TutorialOverlayUI>>();
    if (registered.Get() == this) {
        registered = {};
    }
}

void TutorialOverlayUI::ShowTutorialStep(const std::shared_ptr<Onboarding::TutorialStep>& tutorialStep)
{
    CurrentStep = tutorialStep;
    SetTutorialOverlayVisible(true, false);
}

void TutorialOverlayUI::SetTutorialOverlayVisible(bool isVisible, bool /*isInputPaused*/)
{
    if (!isVisible) {
        CurrentStep.reset();
    }
}

void TutorialOverlayUI::IntroAnimationStateChange(bool isAnimating)
{
    IntroAnimationPlaying = isAnimating;
}

void TutorialOverlayUI::SetPlayerInputPause(bool isPaused)
{
    InputPaused = isPaused;
}

} // namespace Qel::UI
