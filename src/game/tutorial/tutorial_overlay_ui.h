// Shows the current tutorial step over the game.
#pragma once

#include "engine/scene/component.h"
#include "foundation/singleton.h"

#include <string_view>

namespace Qel::Onboarding {
struct TutorialStep;
}

namespace Qel::UI {

// TODO(tutorial): only what other features ask is here so far.
class TutorialOverlayUI : public Component {
public:
    /// Null in a scene without one.
    static TutorialOverlayUI* Find() { return Singleton<Ref<TutorialOverlayUI>>(); }
    /// These three are false in such a scene.
    static bool IsShowingAnyStep() { return Find() && Find()->GetCurrentStep(); }
    static bool IsShowingStep(std::string_view stepID) { return Find() && Find()->CheckID(stepID); }
    static bool IsShowingChapter(std::string_view chapterID) { return Find() && Find()->CheckChapterID(chapterID); }

    const Onboarding::TutorialStep* GetCurrentStep() const { return nullptr; }
    bool CheckID(std::string_view /*stepID*/) const { return false; }
    bool CheckChapterID(std::string_view /*chapterID*/) const { return false; }

    void OnCreated() override { Singleton<Ref<TutorialOverlayUI>>() = *this; }
};

} // namespace Qel::UI
