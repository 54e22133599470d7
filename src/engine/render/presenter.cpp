/*
 * Paints each frame into one list and compares it with the last one drawn; the two swap places
 * only once a frame is really presented.
 */
#include "engine/render/presenter.h"

#include "engine/render/display.h"
#include "engine/render/renderer.h"

#include <utility>

namespace Qel {

bool Presenter::Show(Renderer& renderer, std::chrono::steady_clock::time_point frameBegan)
{
    Display& display = Display::Instance();
    display.Paint(Painted);
    if (!ShownIsStale && Painted == Shown) {
        display.SetShownFrameHeld(false);
        return false;
    }
    // Before the first frame the window shows nothing worth holding.
    const std::optional<bool> complete = HasShown ? renderer.PresentUnlessArtIsMissing(Painted, frameBegan)
                                                  : std::optional(renderer.Present(Painted, frameBegan));
    // An empty result means that the old frame was kept, false that the new one was drawn with art
    // missing.
    display.SetArtOnItsWay(!complete.value_or(false));
    display.SetShownFrameHeld(!complete);
    if (!complete) {
        return false;
    }
    // An incomplete frame stays stale, so the next Show tries again even if the list is equal.
    ShownIsStale = !*complete;
    HasShown = true;
    std::swap(Painted, Shown);
    return true;
}

} // namespace Qel
