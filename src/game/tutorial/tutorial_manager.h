// Leads the player through the tutorial's chapters.
#pragma once

#include "foundation/singleton.h"

#include <string_view>

namespace Qel::Onboarding {

// TODO(tutorial): only what other features ask is here so far.
class TutorialManager {
public:
    static TutorialManager& Instance() { return Singleton<TutorialManager>(); }

    bool IsPaused() const { return false; }
    bool IsInitialized() const { return false; }
    bool IsChapterCompleted(std::string_view /*chapterId*/) const { return true; }
    bool HasStartedTutorials() const { return false; }
};

} // namespace Qel::Onboarding
