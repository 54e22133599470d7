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
    if (frameBegan < HeldUntil) {
        const std::optional<bool> complete = renderer.PresentUnlessArtIsMissing(Painted, frameBegan);
        if (!complete) {
            return false;
        }
        ShownIsStale = !*complete;
    } else {
        ShownIsStale = !renderer.Present(Painted, frameBegan);
    }
    HasShown = true;
    std::swap(Painted, Shown);
    return true;
}

} // namespace Qel
