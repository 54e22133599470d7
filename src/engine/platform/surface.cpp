/*
 * Starts SDL's video, opens a window on it and puts a renderer on that window. The members are
 * made in this order, each needing the one before, and are destroyed in reverse. If a later step
 * throws, the steps already completed are undone.
 */
#include "engine/platform/surface.h"

#include "engine/platform/application.h"
#include "engine/render/driver_call.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Qel {
namespace {

SDL_Window* OpenWindow(Surface::Kind kind, Vec2 size)
{
    const DriverCall call;
    const Uint32 flags =
        kind == Surface::Kind::Window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(Application::ProductName.data(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.x), static_cast<int>(size.y), flags | SDL_WINDOW_OPENGL);
    if (!window) {
        throw std::runtime_error(fmt::format("the window cannot be opened ({})", SDL_GetError()));
    }
    return window;
}

} // namespace

Surface::Video::Video(Kind kind)
{
    const DriverCall call;
    // SIGTERM and SIGINT are the game's own to handle (QuitSignals), and a test's to leave alone.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (kind == Kind::Offscreen) {
        // The override priority wins over an SDL_VIDEODRIVER in the environment, to which a plain
        // hint would give way.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
        // Left to itself, SDL would fall back on a driver that shows nothing.
        const bool hasX11 = SDL_getenv("DISPLAY");
        if (!hasX11 && !SDL_getenv("WAYLAND_DISPLAY")) {
            throw std::runtime_error("there is no display to open the window on");
        }
        // SDL reads this hint as video starts, so it has to be set before SDL_InitSubSystem. It
        // tries the names in order: with both variables set, X11 comes first and Wayland is the
        // second choice.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, !hasX11 ? "wayland" : SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that gives the window its focus also reaches the game as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("there is no display to open the window on ({})", SDL_GetError()));
    }
}

Surface::Video::~Video()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Surface::Surface(Kind kind, Vec2 size)
    : System(kind),
      Handle(OpenWindow(kind, size), &SDL_DestroyWindow),
      Drawing(std::make_unique<Renderer>(Handle.get()))
{
}

// Defined here because destroying the renderer needs its complete type, which the header only
// declares.
Surface::~Surface() = default;

} // namespace Qel
