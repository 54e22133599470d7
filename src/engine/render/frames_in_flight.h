// Keeps the graphics driver from falling behind the game by more than a frame.
#pragma once

#include <memory>

struct SDL_Renderer;

namespace Qel {

/// A driver takes frames as fast as they come and draws them when it can. A driver that draws on the processor, with no
/// graphics card, can fall many frames behind while a screen opens: each waiting frame holds its own copy of the
/// scene, and the frame that finally waits for them stalls for all of them. So each shown frame waits until the one
/// before it has been drawn. Only the OpenGL renderer is held back; another is left as it is.
class FramesInFlight {
public:
    explicit FramesInFlight(SDL_Renderer* device);
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;
    ~FramesInFlight();

    /// Called once a frame has been drawn, whether or not it was presented.
    void Drawn();

private:
    struct Functions;

    std::unique_ptr<const Functions> Gl;
    void* Previous = nullptr;
};

} // namespace Qel
