// Leads the player through the tutorial's chapters.
#pragma once

#include "foundation/singleton.h"

namespace Qel::Onboarding {

// TODO(tutorial): only what the back key asks is here so far.
class TutorialManager {
public:
    static TutorialManager& Instance() { return Singleton<TutorialManager>(); }

    bool IsPaused() const { return false; }
};

} // namespace Qel::Onboarding
