// A screen that hosts tooltips: its tiles call it when they are pressed and released.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/frame_time.h"

#include <memory>
#include <vector>

namespace Qel {
class Node;
}

namespace Qel::UI {

class ITooltipDataSource;
class UITooltip;
class UITooltipMultiple;

using TooltipSources = std::vector<std::shared_ptr<const ITooltipDataSource>>;

/// A tile finds its host with `GetObject().GetComponentInParent<ITooltipRoot>()`, or is handed a Ref to it.
class ITooltipRoot {
public:
    virtual void ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target) = 0;
    virtual void ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target) = 0;
    virtual void HideTooltip() = 0;

protected:
    ~ITooltipRoot() = default;
};

/// The usual host. A screen derives from it too, and its template ends in `.Child(Tooltips(screen))`.
class StandardTooltipRoot : public ITooltipRoot {
public:
    Ref<UITooltip> Tooltip;
    Ref<UITooltipMultiple> MultipleTooltip;

    void ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target) override;
    void ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target) override;
    void HideTooltip() override;

protected:
    ~StandardTooltipRoot() = default;

private:
    bool isTooltipShown = false;
};

/// A layer over the whole of its parent, with both kinds of tooltip. A screen that holds the game's time passes the
/// unscaled clock, so that its tooltips still come and go.
Node Tooltips(StandardTooltipRoot& root, TimeMode clock = TimeMode::Scaled);

} // namespace Qel::UI
