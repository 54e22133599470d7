// The messages of the tutorial and of dialogue.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Events {

struct TutorialInitialized {};

struct TutorialStepCompleted {
    std::string TutorialID;
};

/// The chapter was completed or skipped.
struct TutorialChapterCompleted {
    std::string ChapterID;
};

struct TutorialClickedAnywhere {};

/// Asks for a dialogue to be played.
struct ShowDialogue {
    std::string Id;
    Callback<> OnDone;
};

/// The dialogue has begun to play, which may be a while after it was asked for.
struct DialogueStarted {
    std::string Id;
};

/// Also sent for an id that names no dialogue.
struct DialogueCompleted {
    std::string Id;
};

} // namespace Qel::Events
