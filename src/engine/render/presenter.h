// Shows the display's frames on a renderer.
#pragma once

#include "engine/render/draw_list.h"

#include <chrono>

namespace Qel {

class Renderer;

/// Paints the display each frame, and draws it only when it would not look as the frame before did, nor while it lacks
/// a picture that is still being made: the window keeps the frame that it shows until the new one has its pictures, of
/// the old scene or of the new one. A scene comes in with none of its pictures made, a screen may close over art let
/// go of meanwhile, and a camera may move onto parts of the ground or a backdrop not yet made; on a busy machine their
/// pictures take seconds, and a frame shown before them would show black or bare bands and blocks until they came.
/// The hold lasts as long as the pictures take, and ends for a picture that cannot be made, which then shows as
/// missing rather than stop the window. While it holds a frame, what the player begins on it reaches nothing
/// (Display::IsShownFrameHeld, which Input reads).
class Presenter {
public:
    /// Returns whether anything was drawn. `frameBegan` is when the frame's work began.
    bool Show(Renderer& renderer, std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now());
    /// The next frame is drawn whatever it looks like, since the pixels of the last one were lost.
    void Invalidate() { ShownIsStale = true; }
    /// What the last drawn frame held.
    const DrawList& GetShown() const { return Shown; }

private:
    DrawList Painted;
    DrawList Shown;
    bool ShownIsStale = true;
    bool HasShown = false;
};

} // namespace Qel
