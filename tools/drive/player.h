// Acts on the screen as a player does, naming controls rather than points.
#pragma once

#include "drive/stage.h"

#include <filesystem>
#include <string>

namespace Qel {
class Random;
class SceneObject;
} // namespace Qel

namespace Qel::Drive {

/// Controls are named by path (see FindAll). A verb waits a little for its control to appear and come to rest, and for
/// the window, where one draws the frames, to show it rather than hold a frame from before it (what the player does on
/// such a frame reaches nothing); it scrolls the control into view if it lies in a list, and sends the pointer through
/// the real hit-testing. It throws DriveError, with the reason, when the control stays missing, hidden, covered or off
/// screen.
class Player : public Stage {
public:
    static constexpr float LongHoldSeconds = 1.5f;

    /// Afterwards, what the tap began to load has arrived.
    void Tap(std::string_view path);
    /// The same, but a control that goes from the screen or is covered while the finger is on its way is let be:
    /// false then.
    bool TapIfStillThere(std::string_view path);
    /// Taps the control where it stands now, as a person does what is in sight, unless nothing of that path can be
    /// reached: false then. It waits neither for the control to appear nor for it to come to rest.
    bool TapIfReachable(std::string_view path);
    void Hold(std::string_view path, float seconds = LongHoldSeconds);
    /// The distance is in screen pixels, y up.
    void Drag(std::string_view path, Vec2 distance);
    void Wheel(std::string_view path, float notches);

    /// Steps until the object is shown, or until none of that path is.
    void Until(std::string_view path, float patience = DefaultPatience);
    void UntilGone(std::string_view path, float patience = DefaultPatience);

    bool IsShown(std::string_view path) const;
    bool CanTap(std::string_view path) const;
    /// Shown, within reach, and not greyed out.
    bool IsEnabled(std::string_view path) const;
    /// The first shown object of that path.
    SceneObject& Find(std::string_view path) const;
    /// Where the first shown object of that path stands on the screen.
    Rect ScreenRectOf(std::string_view path) const;
    /// The texts shown in it and below it, without markup, joined by spaces.
    std::string TextOf(std::string_view path) const;

    /// Writes the picture, then throws if it has faults (see FindPictureFaults).
    Bitmap SavePicture(const std::filesystem::path& file);

    /// One of a player's moves at random: mostly a tap on a control, else a tap anywhere, a drag, a long hold or the
    /// back key, and then a short wait. The caller's random source leaves the game's undisturbed.
    void RandomMove(Random& random);

private:
    /// Where to tap once the control is at rest; none when `whileThere` and it can no longer be reached.
    std::optional<Vec2> AimAt(std::string_view path, bool whileThere = false);
    /// Taps there, if anywhere, and lets what the tap began to load arrive: whether it tapped.
    bool TapIfAny(std::optional<Vec2> point);
};

} // namespace Qel::Drive
