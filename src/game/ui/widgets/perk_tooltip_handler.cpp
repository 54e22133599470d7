/*
 * Supplies a perk's tooltip sources to the press handling of TooltipHoldHandler. Setup may be
 * given a null perk.
 */
#include "game/ui/widgets/perk_tooltip_handler.h"

#include "game/gamedata/perk_data.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

void PerkTooltipHandler::Setup(std::shared_ptr<GameData::PerkData> perk, Ref<ITooltipRoot> tooltip)
{
    Perk = std::move(perk);
    Tooltip = tooltip;
}

TooltipSources PerkTooltipHandler::GetTooltipSources() const
{
    // An empty list makes the press end before OnTooltipShowing, so no offset is set either.
    if (!Perk) {
        return {};
    }
    const auto sources = Perk->GetTooltipData();
    // Built from the range to convert each element to the pointer type of TooltipSources.
    return {sources.begin(), sources.end()};
}

void PerkTooltipHandler::OnTooltipShowing()
{
    if (TooltipMultiple) {
        TooltipMultiple->SetOffset(OffsetX, OffsetY);
    }
}

} // namespace Qel::UI
