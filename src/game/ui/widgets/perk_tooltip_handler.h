// Press and hold on a perk for the statuses that it names, in the tooltip of the screen that shows it.
#pragma once

#include "engine/ui/pointer_handlers.h"

#include <memory>

namespace Qel::GameData {
struct PerkData;
}

namespace Qel::UI {

class ITooltipRoot;
class UITooltipMultiple;

class PerkTooltipHandler : public Component, public PressHandler {
public:
    /// May be absent.
    Ref<UITooltipMultiple> TooltipMultiple;
    float OffsetX = 0;
    float OffsetY = 0;
    Ref<ITooltipRoot> Tooltip;
    bool IsTooltipShown = false;
    std::shared_ptr<GameData::PerkData> Perk;

    void Setup(std::shared_ptr<GameData::PerkData> perk, Ref<ITooltipRoot> tooltip);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
};

} // namespace Qel::UI
