#include "game/ui/widgets/tooltip_root.h"

#include "game/ui/widgets/tooltips.h"

#include <utility>

namespace Qel::UI {

void StandardTooltipRoot::ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target)
{
    MultipleTooltip->Show(tooltipsData, target);
    IsTooltipShown = true;
}

void StandardTooltipRoot::ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target)
{
    Tooltip->Show(tooltipData, target);
    IsTooltipShown = true;
}

void StandardTooltipRoot::HideTooltip()
{
    if (std::exchange(IsTooltipShown, false)) {
        Tooltip->Hide();
        MultipleTooltip->Hide();
    }
}

} // namespace Qel::UI
