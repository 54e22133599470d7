// Keeps the guide and her arrow from hiding what a step is about. Each place that they could take is judged by what
// it would hide: the lit target and its arrow above all, then every control, fighter or building that a finger could
// reach and every word on screen, since those are what her words send the player to look at. Rectangles are in screen
// pixels.
#pragma once

#include "foundation/geometry.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Qel {
class SceneObject;
}

namespace Qel::UI::GuidePlacement {

/// To hide the lit target is as bad as to hide this many controls.
constexpr float LitWeight = 10;
/// What a screen is about, such as its dialog's title, counts for this many controls.
constexpr float FeaturedWeight = 4;
/// A building or a fighter counts for this much of a control or a word of the interface: the world is full of
/// things to touch, while what the interface shows is there for the moment.
constexpr float WorldWeight = 0.5f;

/// What the guide must leave in sight.
struct Sight {
    /// Her own canvas, which the count looks through.
    const SceneObject* Overlay = nullptr;
    /// The room she keeps round herself, in screen pixels (ClearanceUnits at her canvas's scale).
    float Clearance = 0;
    /// The room she keeps from the edges of the safe screen, in screen pixels (ScreenMarginUnits at that scale).
    float ScreenMargin = 0;
    /// The lit target with its arrow; empty for a step that lights nothing.
    Rect Lit;
    /// What the step points at, which the arrow may touch: its tip rests on it.
    const SceneObject* Target = nullptr;
    /// What her words are about, which she must leave in sight as much as the lit target: see NamedArea.
    Rect Named;
    /// What must stay in sight whatever the step is about (Kit::Featured): what the screen is about, such as a
    /// dialog's title, a hero's pose or a briefing's rewards, what a fighter shows of its state, and the buttons of
    /// the top band.
    std::vector<Rect> Featured;
    /// Of those, what stands beside the lit one as its like, such as the other cards of the list that holds it or the
    /// other item slots of a hero: the arrow meets none of them, since an arrow at one seems to point at it.
    std::vector<Rect> Beside;
    /// What tells the player what the target or a thing beside it is (Kit::Telling), such as a card's name and stars,
    /// which the arrow leaves in sight as it does what is featured.
    std::vector<Rect> Telling;
    /// The sheets of dialogs on screen (Kit::Framed), whose gold corners her words leave in sight (MeetsACorner): their
    /// box has a frame of its own, which would cut a corner off. Her figure may stand at a corner, in front of it. And
    /// how far a corner reaches into the sheet along its edges, in screen pixels (FrameUnits at her canvas's scale).
    std::vector<Rect> Sheets;
    float Frame = 0;
    /// How far from the lit target she stands where she can (NearUnits at her canvas's scale), in screen pixels.
    float Near = 0;
};

/// The room, in canvas units, that her figure and her box keep from the lit area and from what is featured where she
/// stands: a box that meets a button's edge reads as lying over it, and a share of a long row, however small, may be
/// the whole edge of a button in it, so nothing of them may lie under her.
constexpr float ClearanceUnits = 6;
/// So much of the card that the step names may lie under a corner of her box: a card holds some room round what it
/// shows, and what it shows that the player must read is featured.
constexpr float NamedSliver = 0.05f;
/// So much of the arrow may lie over what is featured or tells what a thing is: it rests on the light round its
/// target, whose edge may meet it.
constexpr float ArrowSliver = 0.05f;

/// The screen but for what a notch or a system bar may cover along its edges, in which she, her words and her arrow
/// stand whole.
Rect SafeScreen();
/// So much of the arrow may lie outside the safe screen: the rounding of a place at its edge.
constexpr float OffScreenSliver = 0.02f;
/// The room, in canvas units, that her figure and her box keep from the edges of the safe screen: a box that meets
/// the edge, or her figure, which ends at her waist, standing on it, reads as cut off by it.
constexpr float ScreenMarginUnits = 6;

/// How far from what she lights, in canvas units, she stands wherever a place so near leaves in sight all that must
/// be: a new player's eye goes from her words to what they name, so she takes a place near it that hides a little
/// rather than one across a wide screen that hides nothing.
constexpr float NearUnits = 480;

/// The shortest way from any of these rectangles to `lit`: none where one meets it, or where nothing is lit.
float DistanceFrom(std::span<const Rect> rectangles, const Rect& lit);

/// How far the gold corner of a dialog's sheet reaches into it along its edges from the corner, in canvas units.
constexpr float FrameUnits = 48;

/// The share of `thing` that `cover` hides; nothing of an empty thing.
float ShareUnder(const Rect& cover, const Rect& thing);

/// Whether `cover`, grown by `clearance` on every side, meets any of `thing`; never an empty thing.
bool Meets(const Rect& cover, const Rect& thing, float clearance);

/// Whether `rect`, her room kept round it, meets a gold corner of a dialog's `sheet`, which stands out of its frame:
/// her box over it would look as if laid under the sheet's corner, or the corner torn off. A corner is the square that
/// it takes inside the sheet; her box beside the sheet, her room kept, meets none.
bool MeetsACorner(const Rect& rect, const Rect& sheet, const Sight& sight);
/// The least moves, across or along a sheet's edge, that take `rect` (her words) just clear of each gold corner that it
/// meets (MeetsACorner), the shortest first: where a step's own place meets one, the places beside it that she may
/// take instead, which the coarse spread of places to stand may miss in a narrow room, such as the strip beside a
/// briefing on a squarer screen.
std::vector<Vec2> MovesOffCorners(const Rect& rect, const Sight& sight);

/// Whether she, filling these rectangles, stands whole on the safe screen, her margin inside its edges.
bool StandsWhole(std::span<const Rect> rectangles, const Sight& sight);
/// Whether she, filling these rectangles (her figure, then her words), stands whole on the safe screen (StandsWhole),
/// keeps her room from the lit target and from all that is featured, and hides no more than a sliver of the card that
/// the step names: what each step's own place is authored to do, in one of her shapes, and what holds where she stands
/// in the end.
bool LeavesInSight(std::span<const Rect> rectangles, const Sight& sight);
/// LeavesInSight, and her words keep off the corners of dialogs' sheets (MeetsACorner): where she stands in the end
/// wherever some place that reads as well does so. A step's own place need not, since a sheet's corners move with
/// the screen's shape and the dialog's size: where it meets one, she finds the nearest place that does not.
bool LeavesCornersInSight(std::span<const Rect> rectangles, const Sight& sight);
/// Whether the arrow, taking this room, hides nothing featured or telling beyond a sliver, and meets nothing that
/// stands beside the lit one as its like: it stands on the light round its target, never over what the target shows of
/// itself, such as a move's charge, nor at the card or the item slot beside it, which it would seem to point at, nor
/// over what says what it or a thing beside it is, such as a card's stars.
bool ArrowLeavesInSight(const Rect& arrow, const Sight& sight);
/// Whether the arrow, filling these rectangles, stands whole on the safe screen and leaves in sight what
/// ArrowLeavesInSight asks.
bool ArrowPlaceLeavesInSight(std::span<const Rect> rectangles, const Sight& sight);

/// A thing marked Kit::Featured or Kit::Telling, and where it stands on the screen.
struct Mark {
    const SceneObject* Object = nullptr;
    Rect Bounds;
    /// It stands beside the lit one as its like (Sight::Beside).
    bool Beside = false;
};
/// What is marked Kit::Featured, enabled and active under `root`, in the world too, but for what holds `target`, which
/// is lit: of a mark that holds it, its parts beside the one that holds it, such as the item slots beside the lit one,
/// which with the other entries of the list that holds it stand beside it as its like.
/// Each takes what hangs from it outside its own rectangle, such as the name under a side menu's medallion.
std::vector<Mark> FeaturedUnder(const SceneObject& root, const SceneObject* target);
/// The same for what is marked Kit::Telling.
std::vector<Mark> TellingUnder(const SceneObject& root, const SceneObject* target);
/// The sheets marked Kit::Framed under `root`, each its own rectangle: what hangs out of it, such as its ribbon and its
/// close button, is featured.
std::vector<Mark> SheetsUnder(const SceneObject& root, const SceneObject* target);

/// What a step names with the control that it points at: the card or panel that holds it, such as a card of the
/// build list, a hero's card, an offer of the tavern or a goal's details. The entry of a list that holds it, else the
/// nearest of its holders with a ground of its own that fills no great part of the screen, unless the control lies in a
/// list of that holder, as a choice among items does (a list beside it, such as a goal's rewards, leaves it the card);
/// empty where there is none, as for a building or a fighter, which the lit area takes whole.
Rect NamedArea(const SceneObject* target);

/// What a part of the screen shows, found once at points spread evenly over it, so that many places can be judged
/// against it for little more than the cost of one: a crowded screen may leave her room only between two of the spots
/// that a coarse choice would offer.
class Survey {
public:
    /// Looks only within `area`, where the places to be judged lie.
    Survey(const Sight& sight, const Rect& area);

    /// How much of what must be seen these rectangles would hide: for each thing, the root of the share of its
    /// rectangle that they hide, added up, so that the end of a long row weighs less than half a button but a corner of
    /// a building still counts. What of them lies off the screen counts as hidden lit target, since it cannot be seen
    /// either.
    float CoverOf(std::span<const Rect> rectangles) const;

private:
    struct Thing {
        Rect Bounds;
        float Weight = 1;
    };

    Rect Screen;
    float Spacing = 1;
    /// The lit target first, then each thing in the order the points met it.
    std::vector<Thing> Things;
};

/// Of several places, each given by the rectangles that it would fill, the first of those that hide least; of those
/// that leave in sight what must be seen by `keeps` (LeavesCornersInSight or LeavesInSight for her,
/// ArrowPlaceLeavesInSight for the arrow), where any does, and of those the ones within Sight::Near of the lit target
/// (DistanceFrom), where any is.
using Rule = bool (*)(std::span<const Rect> rectangles, const Sight& sight);
std::size_t LeastCovering(std::span<const std::vector<Rect>> places, const Sight& sight, Rule keeps);

} // namespace Qel::UI::GuidePlacement
