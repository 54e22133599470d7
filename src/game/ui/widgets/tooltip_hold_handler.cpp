/*
 * Shows tooltips on press and hides them on release, with the sources left to the subclass.
 */
#include "game/ui/widgets/tooltip_hold_handler.h"

#include <utility>

namespace Qel::UI {

void TooltipHoldHandler::OnPointerDown(const PointerEvent&)
{
    if (!Tooltip) {
        return;
    }
    const TooltipSources sources = GetTooltipSources();
    if (sources.empty()) {
        return;
    }
    // Runs before the host shows anything, so that a subclass can still adjust the tooltip, its
    // offset for instance.
    OnTooltipShowing();
    IsTooltipShown = true;
    Tooltip->ShowTooltipMultiple(sources, GetObject());
}

void TooltipHoldHandler::OnPointerUp(const PointerEvent&)
{
    // The flag is cleared even if the host has gone.
    if (std::exchange(IsTooltipShown, false) && Tooltip) {
        Tooltip->HideTooltip();
    }
}

} // namespace Qel::UI
