// Shows the display's frames on a renderer.
#pragma once

#include "engine/render/draw_list.h"

#include <chrono>

namespace Qel {

class Renderer;

/// Paints the display each frame, and draws it only when it would not look as the frame before did, nor while the
/// display holds the frame shown and the new one lacks pictures (Display::HoldShownFrame).
class Presenter {
public:
    /// How long a hold lasts. A scene comes in over several frames, as its screens load, so each frame that lacks a
    /// picture is held until then, not only the first; a picture that is slow to make, or that cannot be made, then
    /// shows as missing rather than stop the window.
    static constexpr std::chrono::seconds HoldSeconds{2};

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
    std::chrono::steady_clock::time_point HeldUntil;
};

} // namespace Qel
