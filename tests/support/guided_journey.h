// A journey that follows the tutorial's guide: waits for its steps, taps where it points, and reads what it has done.
#pragma once

#include "support/journey.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace Qel::Testing {

/// How the game is left at a step of a lesson, and whether the player stays away for hours: long enough for what the
/// lesson set going (a build, a training, a heal) to run out by itself meanwhile.
enum class Leaving { Closed, Killed, Paused };
struct LeftAtEveryStep {
    Leaving How;
    bool LongAway;
};
std::string NameOf(const testing::TestParamInfo<LeftAtEveryStep>& left);
/// Every way of leaving, at once and for hours.
inline constexpr LeftAtEveryStep EveryLeaving[] = {{Leaving::Closed, false}, {Leaving::Closed, true},
                                                   {Leaving::Killed, false}, {Leaving::Killed, true},
                                                   {Leaving::Paused, false}, {Leaving::Paused, true}};

class GuidedJourney : public Journey {
protected:
    /// Returns once the step shows and its highlight has found its target.
    void UntilStep(std::string_view id);
    /// In a fight, what the party and the foes say is skipped on the way.
    void UntilStepInFight(std::string_view id);
    void TapOn() { Tap("TutorialOverlay/TapAnywhere"); }
    /// Where the guide points: the middle of the highlight's cut-out.
    Vec2 Highlight() const;
    void TapTheHighlight() { TapAt(Highlight()); }
    /// Where the tip of the guide's arrow rests.
    Vec2 ArrowTip() const;
    void TapTheArrowsTip() { TapAt(ArrowTip()); }
    /// Fails where the guide's picture or her words stand off the safe screen or at its edge (her margin inside it),
    /// over what her step lights with its arrow, or over the card or row of a list that holds what it points at: what
    /// her words are about; where her words lie over a gold corner of a dialog's sheet or take more than MostLines
    /// lines; where her arrow stands over what is featured or over what tells what a thing is (Kit::Telling); and where
    /// she stands far from what her step lights while room near it was free (RoomNearTheLit). Lets her place settle
    /// first.
    void ExpectTheGuideStandsClear();
    /// Whether she, filling these screen rectangles, would leave in sight all that the check above holds her clear of
    /// at the step on screen.
    bool WouldLeaveInSight(std::span<const Rect> rectangles) const;
    /// Where she stands farther than GuidePlacement::NearUnits from what her step lights, a place nearer it where she,
    /// as she stands, would leave in sight all that the check above holds her clear of, her words off the sheets'
    /// corners: none where she stands near, or where the screen leaves no such room.
    std::optional<Rect> RoomNearTheLit() const;
    /// A place where she, as large as she stands, would leave in sight all that the check above holds her clear of with
    /// her words over her head on MostLines lines, no wider than beside her: none where her words take more even at
    /// that width, or where the screen leaves no such room. It tells, where her words take more, whether her place or
    /// her words are at fault.
    std::optional<Rect> RoomForHerWordsOnFewerLines() const;
    /// Over the build list, a shop's offers, the goals' list and a goal's details, a hero's item slots and his moves,
    /// or the places of the training yard and the infirmary, fails where she or her words stand over any card, offer,
    /// goal, slot, move or place in sight, whole, its picture as much as its name, or where her arrow meets one in the
    /// list that holds what she lights, but for the one that holds it: her words are about one of them, which the
    /// player tells apart from the others by all that they show, and an arrow at another seems to point at it. Of the
    /// one that holds what she lights, her arrow hides no word or picture beyond a sliver, such as a building's time
    /// above its price. Nothing where none of those lists shows.
    void ExpectTheCardsReadableBeside();
    /// Skips the story dialogues that stand on the screen, one after the other.
    void SkipDialogues();
    /// Closes the celebration of a level as a player does, once it has come. Given the guide's step that it came up
    /// over, it fails unless the celebration stands on top with her aside and out of the way of its taps, and until she
    /// speaks at that step again once it has closed.
    void CloseTheLevelUp(std::string_view stepUnder = {});
    static bool Completed(std::string_view chapter);
    /// A saved estate on which these chapters of the tutorial are still to come, every other one behind: the save
    /// forgets them, and the game starts again on it.
    void StartWithout(std::string_view save, std::string_view changes,
                      std::initializer_list<std::string_view> guidedChapters);
    /// The same for the game under way: the save forgets these chapters, and the game starts again on it, as for a
    /// player who did on the estate what the guide is yet to teach.
    void ForgetChapters(std::initializer_list<std::string_view> guidedChapters);

    /// Leaves the game at the step on screen as said: closed, killed (nothing more reaches the backend) or paused, for
    /// hours or not at all; and comes back to the base, where the lesson left goes on first
    /// (ExpectTheLessonsUnderWayTakenUpFirst).
    void LeaveAndComeBack(LeftAtEveryStep left);
    /// Just after a start with lessons under way (chapters not done that have shown one of the steps `seen` and have a
    /// step started): fails where the first step that the guide shows in the next seconds, with the player idle, is of
    /// another chapter, though that one could begin at once as well.
    void ExpectTheLessonsUnderWayTakenUpFirst(const std::function<bool(std::string_view step)>& seen);
    /// Follows the guide until `done` holds, as a player who reads each step and does what it asks, and returns the
    /// steps seen. Each step is left once as it first shows, and met again as the game comes back. A popup that comes
    /// up meanwhile, such as the celebration of a new level, stands over her and is closed as a player would: the tap
    /// fails where her light or her words cover it. With `detours`, the player presses the back key over each step
    /// before doing what it asks, and stays in the game.
    std::set<std::string> FollowLeavingAtEachStep(LeftAtEveryStep left, const std::function<bool()>& done,
                                                  std::string_view lessons, bool detours = false);
};

} // namespace Qel::Testing

namespace Qel {
using Testing::GuidedJourney;
using Testing::Leaving;
using Testing::LeftAtEveryStep;
} // namespace Qel
