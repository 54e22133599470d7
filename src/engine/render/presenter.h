// Shows the display's frames on a renderer.
#pragma once

#include "engine/render/draw_list.h"

namespace Qel {

class Renderer;

/// Paints the display each frame, and draws it only when it would not look as the frame before did.
class Presenter {
public:
    /// Returns whether anything was drawn.
    bool Show(Renderer& renderer);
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
