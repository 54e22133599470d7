#include "engine/render/presenter.h"

#include "engine/render/display.h"
#include "engine/render/renderer.h"

#include <utility>

namespace Qel {

bool Presenter::Show(Renderer& renderer, std::chrono::steady_clock::time_point frameBegan)
{
    Display& display = Display::Instance();
    display.Paint(Painted);
    // Before the first frame the window shows nothing worth holding.
    if (display.TakeHold() && HasShown) {
        HeldUntil = frameBegan + HoldSeconds;
    }
    if (!ShownIsStale && Painted == Shown) {
        return false;
    }
    const bool held = frameBegan < HeldUntil;
    if (held || MayHold) {
        const std::optional<bool> complete = renderer.PresentUnlessArtIsMissing(Painted, frameBegan);
        display.SetArtOnItsWay(!complete.value_or(false));
        if (!complete) {
            // A whole frame stays until one as whole replaces it, or its hold has lasted its time.
            if (!held) {
                HeldUntil = frameBegan + HoldSeconds;
            }
            MayHold = false;
            return false;
        }
        ShownIsStale = !*complete;
    } else {
        ShownIsStale = !renderer.Present(Painted, frameBegan);
        display.SetArtOnItsWay(ShownIsStale);
    }
    // A whole frame ends any hold: the next that lacks a picture holds it for a time of its own.
    MayHold = renderer.GetSpritesLeftOut() == 0;
    if (MayHold) {
        HeldUntil = {};
    }
    HasShown = true;
    std::swap(Painted, Shown);
    return true;
}

} // namespace Qel
