// Shows the display's frames on a renderer.
#pragma once

#include "engine/render/draw_list.h"

#include <chrono>

namespace Qel {

class Renderer;

/// Paints the display each frame, and draws it only when it would not look as the frame before did, nor while the
/// new one lacks pictures and the window either shows a whole frame or holds what it shows for a new scene
/// (Display::HoldShownFrame): a screen that closes over art let go of meanwhile, or a camera that moves onto parts of
/// the ground or a backdrop not yet made, would otherwise show black or bare bands and blocks until the art comes.
class Presenter {
public:
    /// How long a hold lasts. A scene comes in over several frames, as its screens load, so each frame that lacks a
    /// picture is held until then, not only the first; a picture that is slow to make, or that cannot be made, then
    /// shows as missing rather than stop the window, and no hold begins again before a frame has been shown whole.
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
    /// The frame shown lacked no picture, and no hold has run its time since.
    bool MayHold = false;
    std::chrono::steady_clock::time_point HeldUntil;
};

} // namespace Qel
