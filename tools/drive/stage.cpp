/*
 * Drives the engine by hand, frame by frame. Pointer, wheel, text and key calls queue an event
 * through Send, waits turn seconds into frames, and both end in Step, which moves the stopped
 * clock on and then runs a frame unless the application is paused.
 */
#include "drive/stage.h"

#include "engine/platform/application.h"
#include "engine/platform/surface.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "foundation/clock.h"
#include "foundation/numbers.h"

#include <fmt/format.h>

namespace Qel::Drive {
namespace {

constexpr int DragFrames = 8;
constexpr int RestFrames = 8;

// Rounds to the nearest frame: 1 s is 30 frames, 0.01 s is none.
int FramesIn(float seconds)
{
    return RoundHalfAway(seconds / Stage::FrameSeconds);
}

} // namespace

Stage::Stage()
{
    // A Monday morning, so that a short game crosses no day's or week's end unless it means to.
    Clock::SetStopped(DateTime::Parse("2030-01-07T09:00:00Z"));
}

Stage::~Stage()
{
    Clock::UseSystemTime();
}

void Stage::Step(int frames)
{
    // The cast cuts the product to 333333 ticks and the 1 added makes 333334, so 30 frames come to
    // 10000020 ticks, just over a second instead of just under.
    const TimeSpan frame = TimeSpan::FromTicks(static_cast<std::int64_t>(FrameSeconds * 1e7) + 1);
    for (int i = 0; i < frames; ++i) {
        Clock::Advance(frame);
        if (!Application::Instance().IsPaused()) {
            RunFrame(FrameSeconds);
        }
    }
}

void Stage::RunFrame(float seconds)
{
    FrameLoop::Instance().Step(seconds);
}

Surface& Stage::GetSurface()
{
    if (!Offscreen) {
        // As large as the display, so that a frame shown on it costs the driver what a window's would.
        Offscreen = std::make_unique<Surface>(Surface::Kind::Offscreen, Display::Instance().GetSize());
    }
    return *Offscreen;
}

void Stage::Wait(float seconds)
{
    Step(FramesIn(seconds));
}

void Stage::WaitUntil(const std::function<bool()>& condition, std::string_view what, float patience)
{
    // Tests before stepping, so a condition that already holds costs no frame. The default 30 s
    // allows 900 steps, with a last test after them.
    for (int framesLeft = FramesIn(patience); !condition(); --framesLeft) {
        if (framesLeft <= 0) {
            throw DriveError(fmt::format("Waited {} s in vain for {}", patience, what));
        }
        Step();
    }
}

void Stage::Send(InputEvent event)
{
    Input::Instance().Push(std::move(event));
    Step();
}

void Stage::PressAt(Vec2 point)
{
    Send(PointerInput{PointerInput::Phase::Down, point});
}

void Stage::MoveTo(Vec2 point)
{
    Send(PointerInput{PointerInput::Phase::Move, point});
}

void Stage::Release()
{
    Send(PointerInput{PointerInput::Phase::Up, Input::Instance().GetPointerPosition()});
}

void Stage::TapAt(Vec2 point)
{
    PressAt(point);
    Release();
}

void Stage::DragFrom(Vec2 point, Vec2 distance)
{
    PressAt(point);
    for (int frame = 1; frame <= DragFrames; ++frame) {
        // Measured from the start, not from the previous point, so that rounding does not add up:
        // a distance of 80 goes 10, 20 and on to 80.
        MoveTo(point + distance * (static_cast<float>(frame) / DragFrames));
    }
    Step(RestFrames);
    Release();
}

void Stage::WheelAt(Vec2 point, float notches)
{
    // The wheel event carries no point, so the pointer has to be there first.
    MoveTo(point);
    Send(WheelInput{{0, notches}});
}

void Stage::Type(std::string_view text)
{
    Send(TextInput{std::string(text)});
}

void Stage::Press(Key key)
{
    Send(key);
    // No step follows, so the release is left for a later frame.
    Input::Instance().Push(KeyRelease{key});
}

Bitmap Stage::Picture()
{
    DrawList list;
    Display::Instance().Paint(list);
    return GetSurface().GetRenderer().Capture(list);
}

} // namespace Qel::Drive
