// Runs the engine with no window: steps frames, moves the pointer and takes pictures.
#pragma once

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "foundation/date_time.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace Qel {
class Surface;
}

namespace Qel::Drive {

/// Something that a player could not have done, or that never came about.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// While it exists the wall clock stands still, except that it moves with the frames. Points are screen pixels, y up.
class Stage {
public:
    static constexpr float FrameSeconds = 1.0f / 30;
    static constexpr float DefaultPatience = 30;

    Stage();
    virtual ~Stage();

    /// While the application is paused only the wall clock moves.
    void Step(int frames = 1);
    void Wait(float seconds);
    /// Steps until the condition holds; throws, naming `what`, when it has not after `patience` seconds.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, float patience = DefaultPatience);

    void PressAt(Vec2 point);
    void MoveTo(Vec2 point);
    void Release();
    void TapAt(Vec2 point);
    /// Comes to rest before it lets go, so that nothing is flung.
    void DragFrom(Vec2 point, Vec2 distance);
    void WheelAt(Vec2 point, float notches);
    void Type(std::string_view text);
    void Press(Key key);
    void Back() { Press(Key::Back); }

    /// Draws the display as it is now.
    Bitmap Picture();

protected:
    /// Runs one frame of the game. Drawing it too, as a window does, is left to a subclass.
    virtual void RunFrame(float seconds);
    /// Made on first use; only one may exist.
    Surface& GetSurface();

private:
    void Send(InputEvent event);

    std::unique_ptr<Surface> Offscreen;
};

} // namespace Qel::Drive
