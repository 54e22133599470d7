// What a player can see and touch on the screen, worked out without drawing it.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace Qel {
class Random;
}

namespace Qel::Drive {

/// Active, and not faded away. It may still be covered or lie off screen.
bool IsShown(const SceneObject& object);

/// What the object's own text component shows, without markup.
std::optional<std::string> OwnText(const SceneObject& object);
std::vector<std::string> TextsWithin(const SceneObject& object);

struct Approach {
    /// Where a press goes to the object, to something in it, or to the control that it is part of.
    std::optional<Vec2> Point;
    /// Otherwise, why not.
    std::string Obstacle;
};

Approach Reach(const SceneObject& object);
/// Moves the lists around the object so that it can be seen.
void ScrollIntoView(const SceneObject& object);

/// A point on each control that can be reached.
std::vector<Vec2> FindControlPoints();
/// A point in the middle of a control that can be reached there, each such control as likely as another; none when
/// there is none. It tries controls in a random order until one can be reached, which is far cheaper than trying all.
std::optional<Vec2> FindAnyControlPoint(Random& random);

/// An indented outline of the shown controls and texts, and of the named objects that hold them.
std::string DescribeScreen();

/// Why the guide holds the player where it stands: its overlay takes the taps, and neither does a tap anywhere go on
/// nor does a tap reach what it lights, or reaches it greyed out, or something else under her takes a tap on it through
/// her light, such as another building's bubble over a lit building; or it stands aside for what it lights to come
/// back into sight, with no screen over it whose closing would bring it. Empty where the guide lets the player on, or
/// holds nothing.
std::optional<std::string> FindGuideDeadEnd();

/// What the guide lights, where a tap on her light reaches it while a cover stands over the screen (Kit::Cover), such
/// as the dark that the base fades in from after a fight: nothing under a cover takes a tap, her light included, until
/// the cover has gone. Empty where no tap reaches it so.
std::optional<std::string> FindTheLitInReachUnderACover();

/// A tap that reached what the guide lights while her step held the screen and asked for a tap there, as it found
/// the game: her step, what she lit, and the screen on top.
struct TapOnTheLit {
    std::string Step;
    std::string LitPath;
    Ref<SceneObject> Lit;
    Ref<SceneObject> Overlay;
    Ref<SceneObject> Top;
    bool AnyOnTop = false;
};

/// The tap that reached `clicked`, where it is one on what the guide lights (or on the control that holds it) while
/// her step holds the screen and waits for such a tap: not one that goes on at a tap anywhere, nor one that asks for a
/// held press.
std::optional<TapOnTheLit> SeeATapOnTheLit(const SceneObject& clicked);

/// The tap has done something that her step can have asked for: the step has gone on or stood aside, she lights
/// something else or nothing, a screen has opened or closed or begun to, a story is told, the scene has changed, or
/// the fight's turn has passed from the player. What does none of these has been swallowed.
bool HasAnswered(const TapOnTheLit& tap);

/// Why the popup on top leaves what lies under it bare, or dims it twice: one shade lies under every popup, the popup
/// root's or its own, unless the popup covers the screen with a backdrop of its own. A popup that says that it leaves
/// what is beneath in reach (BasePopupUI::LeavesWhatIsBeneathInReach) is held to the opposite: nothing dims that
/// scene, and a tap beside the popup reaches it. Empty where that holds.
std::optional<std::string> FindUndimmedPopup();

/// Texts that overflow their boxes, text keys shown raw, controls off screen that no list can bring back, holders that
/// a row or column gave no room while what they hold is shown, what FindUndimmedPopup finds, and a sheet's title
/// ribbon over the header band of a screen beneath it, or a ribbon or close button of a dialog beneath the top one that
/// the top one covers only in part.
std::vector<std::string> FindPictureFaults();

} // namespace Qel::Drive
