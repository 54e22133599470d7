// A player who starts from nothing and plays on by taps and the passing of time alone, deciding as a person would:
// follows the guide, puts down what was chosen to build, collects what the base has made, lets a hurt party heal,
// trains the weakest hero after a defeat, and sets out for the next mission of the story.
#pragma once

#include "foundation/date_time.h"
#include "support/guided_journey.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Qel::Testing {

class Playthrough : public GuidedJourney {
protected:
    /// What a whole game took, to say where progress was slow.
    struct Figures {
        int Fights = 0;
        int Defeats = 0;
        /// Fights by mission, replays included.
        std::map<std::string, int> FightsFor;
        /// The time the player let pass waiting, and the whole time since the start.
        TimeSpan Waited;
        DateTime Began;
        TimeSpan Played() const;
    };

    /// Called as a step of the guide is first shown, before the player answers it.
    std::function<void(std::string_view step)> OnNewStep;

    void Begin();
    /// Plays on until the condition holds. Fails, with what was on screen, when the player is stuck.
    void PlayUntil(const std::function<bool()>& done, std::string_view what);
    /// Plays the story's missions in their order up to and including this one's first win.
    void WinUpTo(std::string_view mission);

    static bool IsWon(std::string_view mission);

    Figures Tally;
    /// The steps of the guide that have been shown.
    std::set<std::string, std::less<>> StepsSeen;

private:
    /// Does the one thing that the screen asks for, if it asks for anything.
    bool Answer();
    bool FollowTheGuide();
    Vec2 WhereTheGuidePoints() const;
    bool TryTap(std::string_view path);
    /// Shown, within reach, and not greyed out.
    bool IsEnabled(std::string_view path) const;
    void FightOn();
    bool CloseWhatCameUp();
    /// In the base with nothing open: sets out for the next mission, or makes the party ready for it.
    void Plan();
    /// The first mission of the story that is still to win.
    static std::string NextOfTheStory();
    /// Puts the building that the player has chosen on a free plot.
    bool PlaceWhatWasChosen();
    bool HealTheWounded();
    bool CollectTheHarvest();
    bool TrainAHero();
    void SetOutFor(std::string_view mission);
    void WaitAWhile(TimeSpan span);
    [[noreturn]] void Stuck(std::string_view why);

    std::string Target;
    int TriesOfTarget = 0;
    int StepTaps = 0;
    int TrainedFor = -1;
    int CollectionsInARow = 0;
    bool PartyIsHurt = false;
    std::string LastStep;
};

} // namespace Qel::Testing
