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

/// A chapter under way begins again from its first step, as at the next start of the game, with its steps that came
/// before noted as met: its first step waits for its own screen again, such as the infirmary's lesson for the warning
/// of the fallen.
struct TutorialChapterBegunAgain {
    std::string ChapterID;
};

struct TutorialClickedAnywhere {};

/// Asks for a dialogue to be played.
struct ShowDialogue {
    std::string Id;
    Callback<> OnDone;
};

/// A dialogue will be asked for in a moment, such as the story of a homecoming once the cover over the return has half
/// faded: what would come over the screen meanwhile waits for it as for one being told.
struct DialogueAhead {
    std::string Id;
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
