// Somewhere to draw: a window on the desktop, or none at all.
#pragma once

#include "foundation/geometry.h"

#include <memory>

struct SDL_Window;

namespace Qel {

class Renderer;

/// Both kinds give the same pixels. Only one may exist at a time.
class Surface {
public:
    enum class Kind { Window, Offscreen };

    /// Throws, with a line fit for the player, when there is no display or no way to draw.
    explicit Surface(Kind kind, Vec2 size = {64, 64});
    ~Surface();

    SDL_Window* GetWindow() const { return Handle.get(); }
    Renderer& GetRenderer() const { return *Drawing; }

private:
    struct Video {
        explicit Video(Kind kind);
        ~Video();
    };

    Video System;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> Handle;
    std::unique_ptr<Renderer> Drawing;
};

} // namespace Qel
