/*
 * Turns a path into pointer actions: it finds the shown objects of that path, asks where a press
 * would reach one, and acts at that point. Most verbs go through AimAt, which steps the game until
 * the point holds still, while the plain questions about a control take no step and judge it as it
 * stands. AimAt looks the path up anew in each frame, so it keeps no object across a step that may
 * destroy it.
 */
#include "drive/player.h"

#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/random.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace Qel::Drive {
namespace {

// The limit is in frames stepped; after that AimAt gives up with a DriveError.
constexpr int FramesToAim = 150;
/// A control that moves less than this share of the screen's height in a frame is at rest, or merely bobbing.
constexpr float RestingDrift = 0.002f;
/// A load that a handler asks for arrives with the next frame, and those that it asks for in turn with the one after.
constexpr int FramesToSettle = 2;

std::vector<SceneObject*> FindShown(std::string_view path)
{
    std::vector<SceneObject*> found = FindAll(path);
    std::erase_if(found, [](const SceneObject* object) { return !IsShown(*object); });
    return found;
}

/// The first of the objects that the pointer can reach.
std::optional<Vec2> ReachAny(const std::vector<SceneObject*>& objects)
{
    for (const SceneObject* object : objects) {
        if (const auto point = Reach(*object).Point) {
            return point;
        }
    }
    return std::nullopt;
}

// Reports on the last shown object, the same one that AimAt tries to scroll to. With none shown,
// it tells a path that matches nothing from one whose objects are all hidden.
std::string WhyUnreachable(std::string_view path)
{
    const auto shown = FindShown(path);
    return !shown.empty()          ? Reach(*shown.back()).Obstacle
           : FindAll(path).empty() ? "there is no such object"
                                   : "it is hidden";
}

} // namespace

// Comes back empty only with whileThere; otherwise it gives a point or throws, which is why the
// callers below take the value without a check.
std::optional<Vec2> Player::AimAt(std::string_view path, bool whileThere)
{
    // The point of the frame before, empty if nothing could be reached then. Rest thus takes two
    // reachable frames in a row, and the first frame never returns a point.
    std::optional<Vec2> before;
    bool atRest = false;
    for (int frame = 0; frame < FramesToAim; ++frame, Step()) {
        const auto candidates = FindShown(path);
        const std::optional<Vec2> point = ReachAny(candidates);
        if (whileThere && !point) {
            return std::nullopt;
        }
        // On a screen 1000 pixels high, a shift of up to 2 pixels between frames counts as rest.
        atRest = point && before && glm::distance(*point, *before) <= RestingDrift * Display::Instance().GetSize().y;
        // A player taps what the window shows, and waits while it holds a frame from before the control came.
        if (atRest && !Display::Instance().IsShownFrameHeld()) {
            return *point;
        }
        if (!point && !candidates.empty()) {
            // Scrolls only while nothing of the path is in reach, so a list is not moved under a
            // control that can already be pressed.
            ScrollIntoView(*candidates.back());
        }
        before = point;
    }
    // The reason is that of the last frame tried: at rest but not yet in the window, in reach but
    // moving, or out of reach.
    throw DriveError(fmt::format("Cannot reach {}: {}", path,
                                 atRest   ? "the window holds a frame from before it"
                                 : before ? "it never comes to rest"
                                          : WhyUnreachable(path)));
}

void Player::Tap(std::string_view path)
{
    TapAt(*AimAt(path));
    Step(FramesToSettle);
}

bool Player::TapIfStillThere(std::string_view path)
{
    // Still throws if the control stays in reach but never settles.
    return TapIfAny(AimAt(path, true));
}

bool Player::TapIfReachable(std::string_view path)
{
    return TapIfAny(ReachAny(FindShown(path)));
}

bool Player::TapIfAny(std::optional<Vec2> point)
{
    if (point) {
        TapAt(*point);
        Step(FramesToSettle);
    }
    return point.has_value();
}

void Player::Hold(std::string_view path, float seconds)
{
    // The press stays at this point for the whole wait, even if the control moves away meanwhile.
    PressAt(*AimAt(path));
    Wait(seconds);
    Release();
    Step(FramesToSettle);
}

void Player::Drag(std::string_view path, Vec2 distance)
{
    DragFrom(*AimAt(path), distance);
    Step(FramesToSettle);
}

void Player::Wheel(std::string_view path, float notches)
{
    WheelAt(*AimAt(path), notches);
}

void Player::Until(std::string_view path, float patience)
{
    // Being shown is enough here; the object may still be covered.
    WaitUntil([&] { return IsShown(path); }, path, patience);
}

void Player::UntilGone(std::string_view path, float patience)
{
    WaitUntil([&] { return !IsShown(path); }, fmt::format("{} to go", path), patience);
}

bool Player::IsShown(std::string_view path) const
{
    return !FindShown(path).empty();
}

bool Player::CanTap(std::string_view path) const
{
    return ReachAny(FindShown(path)).has_value();
}

bool Player::IsEnabled(std::string_view path) const
{
    if (!CanTap(path)) {
        return false;
    }
    // Something in reach that has no PushButton cannot be greyed out, so it counts as enabled.
    const auto* button = Find(path).GetComponent<PushButton>();
    return !button || button->IsInteractable();
}

SceneObject& Player::Find(std::string_view path) const
{
    const auto shown = FindShown(path);
    if (shown.empty()) {
        // Nothing is shown at this point, so the reason is either that there is no such object or
        // that it is hidden.
        throw DriveError(fmt::format("Cannot find {}: {}", path, WhyUnreachable(path)));
    }
    return *shown.front();
}

Rect Player::ScreenRectOf(std::string_view path) const
{
    return Find(path).RequireComponent<RectTransform>().GetScreenRect();
}

std::string Player::TextOf(std::string_view path) const
{
    return fmt::format("{}", fmt::join(TextsWithin(Find(path)), " "));
}

Bitmap Player::SavePicture(const std::filesystem::path& file)
{
    Bitmap picture = Picture();
    WritePng(picture, file);
    // The picture is already written, so the file is there to look at when the faults are thrown.
    if (const auto faults = FindPictureFaults(); !faults.empty()) {
        throw DriveError(fmt::format("{} has faults:\n  {}", file.string(), fmt::join(faults, "\n  ")));
    }
    return picture;
}

void Player::RandomMove(Random& random)
{
    constexpr float LongestPause = 0.5f;
    const Vec2 screen = Display::Instance().GetSize();
    // Braces evaluate their values from left to right, so the same draws always give the same
    // point.
    const auto anywhere = [&] { return screen * Vec2{random.Value(), random.Value()}; };
    const auto anyControl = [&] {
        const std::optional<Vec2> point = FindAnyControlPoint(random);
        // With no control in reach the move still happens, at a random point.
        return point ? *point : anywhere();
    };
    // Draws 0 to 11: four of the twelve are the special moves, and the other eight, two thirds,
    // tap a control.
    switch (random.Range(0, 12)) {
    case 0:
        Back();
        break;
    case 1:
        TapAt(anywhere());
        break;
    case 2: {
        const Vec2 from = anywhere();
        // The second point is drawn on the screen as well and turned into a distance, so the drag
        // also ends on the screen.
        DragFrom(from, anywhere() - from);
        break;
    }
    case 3:
        PressAt(anyControl());
        Wait(LongHoldSeconds);
        Release();
        break;
    default:
        TapAt(anyControl());
    }
    // Follows every kind of move and lasts less than or up to half a second, giving the game time
    // to react before the next.
    Wait(random.Value() * LongestPause);
}

} // namespace Qel::Drive
