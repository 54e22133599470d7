#include "game/ui/widgets/perk_tooltip_handler.h"

#include "game/gamedata/perk_data.h"
#include "game/ui/widgets/tooltip_root.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

void PerkTooltipHandler::Setup(std::shared_ptr<GameData::PerkData> perk, Ref<ITooltipRoot> tooltip)
{
    Perk = std::move(perk);
    Tooltip = tooltip;
}

void PerkTooltipHandler::OnPointerDown(const PointerEvent&)
{
    IsTooltipShown = true;
    if (TooltipMultiple) {
        TooltipMultiple->SetOffset(OffsetX, OffsetY);
    }
    const auto sources = Perk->GetTooltipData();
    Tooltip->ShowTooltipMultiple(TooltipSources(sources.begin(), sources.end()), GetObject());
}

void PerkTooltipHandler::OnPointerUp(const PointerEvent&)
{
    if (IsTooltipShown) {
        Tooltip->HideTooltip();
    }
    IsTooltipShown = false;
}

} // namespace Qel::UI
