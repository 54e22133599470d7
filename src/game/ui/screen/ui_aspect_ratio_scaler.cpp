/*
 * Measures the target's shape at the start and on each resolution change, and switches every
 * handler to its wide or narrow look.
 */
#include "game/ui/screen/ui_aspect_ratio_scaler.h"

#include "engine/ui/device_change.h"
#include "engine/ui/ui.h"

namespace Qel::UI {

void UIAspectRatioHandlerRectTransformOffset::SwitchToHighState()
{
    GetObject().RequireComponent<RectTransform>().SetOffsets(PopupOffsetMinHigh, PopupOffsetMaxHigh);
}

void UIAspectRatioHandlerRectTransformOffset::SwitchToLowState()
{
    GetObject().RequireComponent<RectTransform>().SetOffsets(PopupOffsetMinLow, PopupOffsetMaxLow);
}

void UIAspectRatioScaler::SwitchToHighState()
{
    for (const auto& handler : Handlers) {
        handler->SwitchToHighState();
    }
}

void UIAspectRatioScaler::SwitchToLowState()
{
    for (const auto& handler : Handlers) {
        handler->SwitchToLowState();
    }
}

void UIAspectRatioScaler::Start()
{
    Decide();
    NotchHandling::DeviceChange::OnResolutionChange().Subscribe(*this, &UIAspectRatioScaler::Decide);
}

void UIAspectRatioScaler::Decide()
{
    // Settles the layout first, as the size read next could otherwise be out of date.
    Ui::ForceLayout();
    const Vec2 size = Target->GetSize();
    // At the default of 1.5, 1920 by 1080 (1.78) is high, 1024 by 768 (1.33) is low, and exactly
    // 1.5 is low.
    if (size.x / size.y > AspectRatioThreshold) {
        SwitchToHighState();
    } else {
        SwitchToLowState();
    }
}

} // namespace Qel::UI
