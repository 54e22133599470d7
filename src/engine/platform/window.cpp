/*
 * Runs the game's loop in a window: SDL's events become input or changes to the application, then
 * the game steps and its frame is shown. Handle turns mouse positions into display pixels with the
 * density and size that MeasureDisplay stored in Display, so these are measured at construction
 * and again when the window changes size or display. Pausing and quitting go through Application,
 * whose state Run looks at on every turn.
 */
#include "engine/platform/window.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/start_up_trace.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "foundation/log.h"
#include "foundation/process_memory.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace Qel {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr int LeastWidth = 640;
constexpr int LeastHeight = 360;
constexpr float IconPixels = 128;
/// After a stall the game goes on from where it was rather than leaping ahead.
constexpr float LongestFrame = 1.0f / 3;
/// How long a paused game waits for an event before it looks for a quit signal.
constexpr int PausedLookMilliseconds = 250;

// Escape, the back key and P count once per press, so their repeats give nothing, while a held
// Backspace or arrow goes on acting. V is a key only together with Ctrl; without it, the letter
// arrives as SDL_TEXTINPUT instead.
std::optional<Key> KeyOf(const SDL_KeyboardEvent& event)
{
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return event.repeat ? std::nullopt : std::optional(Key::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_v:
        return event.keysym.mod & KMOD_CTRL ? std::optional(Key::Paste) : std::nullopt;
    case SDLK_p:
        return event.repeat ? std::nullopt : std::optional(Key::P);
    default:
        return std::nullopt;
    }
}

} // namespace

Window::Window(Vec2 size) : Screen(Surface::Kind::Window, size), Traces(SDL_getenv("QEL_TRACE_WINDOW"))
{
    SDL_SetWindowMinimumSize(Screen.GetWindow(), LeastWidth, LeastHeight);
    MeasureDisplay();
    // Holds from the outset, so it is logged with the very first frame drawn.
    StartUpTrace::Instance().Watch("first frame", [] { return true; });
}

void Window::SetIcon(const Sprite& icon)
{
    // The scale brings the icon to 128 pixels across: one 512 wide is drawn at 0.25.
    Bitmap bitmap = Rasterise(icon, IconPixels / icon.GetSize().x);
    // The surface borrows the bitmap's pixels without copying them, so the bitmap has to outlive
    // it. SDL_SetWindowIcon takes a copy of its own, after which both can go.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, 32,
                                                              bitmap.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetWindowIcon(Screen.GetWindow(), surface);
    SDL_FreeSurface(surface);
}

void Window::Run()
{
    Desktop::Instance().Connect();
    Application& application = Application::Instance();
    auto lastFrame = SteadyClock::now();
    while (!application.IsQuitRequested()) {
        if (QuitSignals::HaveCome()) {
            application.Quit();
            break;
        }
        SDL_Event event;
        if (application.IsPaused()) {
            // A quit signal wakes no wait for events, so the wait looks up now and then.
            if (SDL_WaitEventTimeout(&event, PausedLookMilliseconds)) {
                Guarded([&] { Handle(event); });
            }
            // Moved along while paused, so that the first step after the pause does not count the
            // time spent in it.
            lastFrame = SteadyClock::now();
            continue;
        }
        const auto now = SteadyClock::now();
        while (SDL_PollEvent(&event)) {
            Guarded([&] { Handle(event); });
        }
        // Asked again, because an event just handled may have paused the game; the frame is then
        // skipped.
        if (!application.IsPaused()) {
            // The time since the previous frame began, its work and sleep included. After a stall
            // of 2 s the game still steps by only a third of a second.
            FrameLoop::Instance().Step(std::min(Seconds(now - lastFrame).count(), LongestFrame));
            Guarded([this, now] { Show(now); });
            ProcessMemory::Tidy();
        }
        lastFrame = now;
        const Seconds period(1.0f / application.GetTargetFrameRate());
        std::this_thread::sleep_for(
            SleepAfterFrame(now, SteadyClock::now(), std::chrono::duration_cast<SteadyClock::duration>(period)));
    }
}

SteadyClock::duration Window::SleepAfterFrame(SteadyClock::time_point began, SteadyClock::time_point now,
                                              SteadyClock::duration period)
{
    // With a period of 16 ms and a frame begun at 100 ms: at 105 ms it sleeps for 11 ms; at 130 ms
    // the next frame is overdue by 14 ms and it sleeps for none; at 40 ms, on a clock that went
    // back, the 76 ms left are cut to 16.
    return std::clamp(began + period - now, SteadyClock::duration::zero(), period);
}

bool Window::Show(std::chrono::steady_clock::time_point frameBegan)
{
    const Vec2 sizeBefore = Frames.GetShown().GetSize();
    if (!Frames.Show(Screen.GetRenderer(), frameBegan)) {
        return false;
    }
    if (const Vec2 size = Frames.GetShown().GetSize(); Traces && size != sizeBefore) {
        Log::Info("Drew {}x{}", size.x, size.y);
    }
    // Reached only when something was drawn, so a frame that was left as it was reports no
    // milestone.
    StartUpTrace::Instance().FrameShown();
    return true;
}

void Window::Handle(const SDL_Event& event)
{
    using enum PointerInput::Phase;
    Input& input = Input::Instance();
    switch (event.type) {
    case SDL_QUIT:
        Application::Instance().Quit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
    case SDL_MOUSEMOTION:
        input.Push(PointerInput{Move, ToPixels(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The other buttons are dropped, since the pointer stands for a single finger.
        if (event.button.button == SDL_BUTTON_LEFT) {
            const bool pressed = event.button.state == SDL_PRESSED;
            const Vec2 pixel = ToPixels(event.button.x, event.button.y);
            // As the window hears it, whether the game then takes it or not.
            if (Traces && pressed) {
                const glm::ivec2 whole = pixel;
                Log::Info("Pressed at {},{}", whole.x, whole.y);
            }
            input.Push(PointerInput{pressed ? Down : Up, pixel});
        }
        break;
    case SDL_MOUSEWHEEL:
        input.Push(WheelInput{{event.wheel.preciseX, event.wheel.preciseY}});
        break;
    case SDL_KEYDOWN:
        if (const std::optional<Key> key = KeyOf(event.key)) {
            input.Push(*key);
        }
        break;
    case SDL_KEYUP:
        if (const std::optional<Key> key = KeyOf(event.key)) {
            input.Push(KeyRelease{*key});
        }
        break;
    case SDL_TEXTINPUT:
        input.Push(TextInput{event.text.text});
        break;
    }
}

void Window::HandleWindowEvent(int kind)
{
    // Done for every window event, whatever its kind, so that the next Show paints even if the
    // game's picture has not changed.
    Frames.Invalidate();
    switch (kind) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // A press under way is cancelled where the pointer last was, as its release may never
        // reach a minimised window.
        Input::Instance().Push(PointerInput{PointerInput::Phase::Cancel, Input::Instance().GetPointerPosition()});
        Application::Instance().SetPaused(true);
        break;
    // Which of these follows a minimised window varies between desktops, so each of them ends the
    // pause.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::Instance().SetPaused(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        MeasureDisplay();
        break;
    }
}

void Window::MeasureDisplay()
{
    int widthInPoints = 0;
    SDL_GetWindowSize(Screen.GetWindow(), &widthInPoints, nullptr);
    const Vec2 pixels = Screen.GetRenderer().GetOutputSize();
    // A window without width or height keeps the last good measure and avoids a division by zero.
    // Otherwise 2560 pixels across 1280 points give a density of 2.
    if (widthInPoints > 0 && pixels.y > 0) {
        Display::Instance().SetDensity(pixels.x / widthInPoints);
        Display::Instance().SetSize(pixels);
    }
}

Vec2 Window::ToPixels(int x, int y) const
{
    const Display& display = Display::Instance();
    // Half a point is added to aim at the middle of the point, and y is turned over because SDL
    // counts from the top and the display from the bottom. At density 2 on a display 1440 pixels
    // high, (10, 20) becomes (21, 41) from the top left and so (21, 1399).
    const Vec2 fromTopLeft = Vec2(x + 0.5f, y + 0.5f) * display.GetDensity();
    return {fromTopLeft.x, display.GetSize().y - fromTopLeft.y};
}

} // namespace Qel
