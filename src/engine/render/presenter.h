// Shows the display's frames on a renderer.
#pragma once

#include "engine/render/draw_list.h"

#include <chrono>

namespace Qel {

class Renderer;

/// Paints the display each frame, and draws it only when it would not look as the frame before did.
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
};

} // namespace Qel
