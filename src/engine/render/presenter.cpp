#include "engine/render/presenter.h"

#include "engine/render/display.h"
#include "engine/render/renderer.h"

#include <utility>

namespace Qel {

bool Presenter::Show(Renderer& renderer, std::chrono::steady_clock::time_point frameBegan)
{
    Display::Instance().Paint(Painted);
    if (!ShownIsStale && Painted == Shown) {
        return false;
    }
    ShownIsStale = !renderer.Present(Painted, frameBegan);
    std::swap(Painted, Shown);
    return true;
}

} // namespace Qel
