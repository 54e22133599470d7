// Gives parts of a screen one look when it is wide and another when it is narrow.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Qel {
class RectTransform;
}

namespace Qel::UI {

class UIAspectRatioScaleHandler : public Component {
public:
    /// High is the wide state and low the narrow one.
    virtual void SwitchToHighState() = 0;
    virtual void SwitchToLowState() = 0;
};

class UIAspectRatioHandlerScale : public UIAspectRatioScaleHandler {
public:
    float LowScale = 1;
    float HighScale = 1;

    void SwitchToHighState() override { GetObject().SetLocalScale(HighScale); }
    void SwitchToLowState() override { GetObject().SetLocalScale(LowScale); }
};

class UIAspectRatioHandlerRectTransformOffset : public UIAspectRatioScaleHandler {
public:
    Vec2 PopupOffsetMaxHigh{0, 0};
    Vec2 PopupOffsetMinHigh{0, 0};
    Vec2 PopupOffsetMaxLow{0, 0};
    Vec2 PopupOffsetMinLow{0, 0};

    void SwitchToHighState() override;
    void SwitchToLowState() override;
};

/// Decides when it starts, and again once a resized window has settled, so that a screen left open takes the look of
/// the shape that it is shown at now.
class UIAspectRatioScaler : public Component {
public:
    std::vector<Ref<UIAspectRatioScaleHandler>> Handlers;
    /// The rectangle whose shape is measured.
    Ref<RectTransform> Target;
    /// Width over height; anything above it is wide.
    float AspectRatioThreshold = 1.5f;

    void SwitchToHighState();
    void SwitchToLowState();

    void Start() override;

private:
    void Decide();
};

} // namespace Qel::UI
