/*
 * Holds the screen's measurements and a list of painters sorted by order, which Paint runs over
 * one DrawList. The setters emit Changed only when the new value differs from the old.
 */
#include "engine/render/display.h"

#include "engine/render/draw_list.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <utility>

namespace Qel {

Display& Display::Instance()
{
    return Singleton<Display>();
}

void Display::SetSize(Vec2 size)
{
    if (std::exchange(Size, size) != size) {
        Changed.Emit();
    }
}

void Display::SetDensity(float density)
{
    if (std::exchange(Density, density) != density) {
        Changed.Emit();
    }
}

void Display::SetSafeInsets(SafeInsets insets)
{
    if (std::exchange(Insets, insets) != insets) {
        Changed.Emit();
    }
}

void Display::AddPainter(int order, Callback<DrawList&> paint)
{
    std::erase_if(Painters, [](const Painter& painter) { return !painter.Paint; });
    // upper_bound puts a newcomer after painters of equal order, so those paint in the order they
    // were added.
    Painters.insert(std::ranges::upper_bound(Painters, order, {}, &Painter::Order), {order, std::move(paint)});
}

void Display::Paint(DrawList& list)
{
    list.Reset(Size);
    // Goes over a copy, since a painter that calls AddPainter would change the vector under the
    // loop.
    for (const Painter& painter : std::vector(Painters)) {
        Guarded([&] { painter.Paint(list); });
    }
}

} // namespace Qel
