// Shows the current tutorial step over the game.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Onboarding {
struct TutorialStep;
}

namespace Qel::UI {

// TODO(tutorial): only what the back key asks is here so far.
class TutorialOverlayUI : public Component {
public:
    /// Null in a scene without one.
    static TutorialOverlayUI* Find() { return nullptr; }

    const Onboarding::TutorialStep* GetCurrentStep() const { return nullptr; }
};

} // namespace Qel::UI
