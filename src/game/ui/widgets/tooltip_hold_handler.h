// A tile that is pressed and held for the tooltips of what it shows, in the tooltip layer of the screen that hosts it.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "game/ui/widgets/tooltip_root.h"

namespace Qel::UI {

/// Pressed before its screen has set it up, once its host has gone, or over something with nothing to tell, it shows
/// nothing; a release hides only what its own press showed.
class TooltipHoldHandler : public Component, public LookHandler {
public:
    Ref<ITooltipRoot> Tooltip;
    bool IsTooltipShown = false;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

protected:
    /// What the tile tells of; nothing before it is set up.
    virtual TooltipSources GetTooltipSources() const = 0;
    /// Just before its tooltips show.
    virtual void OnTooltipShowing() {}
};

} // namespace Qel::UI
