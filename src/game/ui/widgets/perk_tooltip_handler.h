// Press and hold on a perk for the statuses that it names, in the tooltip of the screen that shows it.
#pragma once

#include "game/ui/widgets/tooltip_hold_handler.h"

#include <memory>

namespace Qel::GameData {
struct PerkData;
}

namespace Qel::UI {

class UITooltipMultiple;

class PerkTooltipHandler : public TooltipHoldHandler {
public:
    /// May be absent.
    Ref<UITooltipMultiple> TooltipMultiple;
    float OffsetX = 0;
    float OffsetY = 0;
    std::shared_ptr<GameData::PerkData> Perk;

    void Setup(std::shared_ptr<GameData::PerkData> perk, Ref<ITooltipRoot> tooltip);

protected:
    TooltipSources GetTooltipSources() const override;
    void OnTooltipShowing() override;
};

} // namespace Qel::UI
