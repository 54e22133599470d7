// Shows one tutorial step at a time over the game: a dark tint with a cut-out around what the player must touch, an
// arrow beside it, the guide's speech bubble, a catcher for steps that go on at any tap, and a blocker for pauses.
// Its gates (CheckID, CheckChapterID, GetCurrentStep) tell every other feature what the tutorial shows right now.
//
// The base and combat scenes each hold one; the scene's overlay registers itself when it is created, so between
// scenes there is none and the gates are false.
#pragma once

#include "engine/scene/component.h"
#include "foundation/singleton.h"

#include <memory>
#include <string_view>

namespace Qel::Onboarding {
class TutorialStep;
}

namespace Qel::UI {

class TutorialOverlayUI : public Component {
public:
    /// Null in a scene without one.
    static TutorialOverlayUI* Find() { return Singleton<Ref<TutorialOverlayUI>>(); }
    /// These three are false in such a scene.
    static bool IsShowingAnyStep() { return Find() && Find()->GetCurrentStep(); }
    static bool IsShowingStep(std::string_view stepID) { return Find() && Find()->CheckID(stepID); }
    static bool IsShowingChapter(std::string_view chapterID) { return Find() && Find()->CheckChapterID(chapterID); }

    /// Null when no step is shown.
    const Onboarding::TutorialStep* GetCurrentStep() const { return CurrentStep.get(); }
    bool CheckID(std::string_view stepID) const;
    bool CheckChapterID(std::string_view chapterID) const;

    void ShowTutorialStep(const std::shared_ptr<Onboarding::TutorialStep>& tutorialStep);
    /// Input stays blocked while hidden when `isInputPaused`.
    void SetTutorialOverlayVisible(bool isVisible, bool isInputPaused);
    void SetPlayerInputPause(bool isPaused);
    bool IsInputPaused() const { return InputPaused; }
    /// While the base intro's flight runs, a shown step stays invisible.
    void IntroAnimationStateChange(bool isAnimating);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<Onboarding::TutorialStep> CurrentStep;
    bool InputPaused = false;
    bool IntroAnimationPlaying = false;
};

} // namespace Qel::UI
