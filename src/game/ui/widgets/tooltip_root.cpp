/*
 * Passes requests to one of two tooltips and remembers that something is showing.
 */
#include "game/ui/widgets/tooltip_root.h"

#include "game/ui/widgets/tooltips.h"

#include <utility>

namespace Qel::UI {

void StandardTooltipRoot::ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target)
{
    MultipleTooltip->Show(tooltipsData, target);
    isTooltipShown = true;
}

void StandardTooltipRoot::ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target)
{
    Tooltip->Show(tooltipData, target);
    isTooltipShown = true;
}

void StandardTooltipRoot::HideTooltip()
{
    // The flag does not tell which kind was shown, so both are hidden. A second call, or one
    // before anything was shown, does nothing.
    if (std::exchange(isTooltipShown, false)) {
        Tooltip->Hide();
        MultipleTooltip->Hide();
    }
}

} // namespace Qel::UI
