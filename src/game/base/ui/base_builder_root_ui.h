// Owns the base's heads-up display: the top bar, and one lower widget at a time.
#pragma once

#include "engine/scene/component.h"

namespace Qel::UI {

// TODO(base-hud): only what the popups call is here so far.
class BaseBuilderRootUI : public Component {
public:
    enum class UIType { Clear = 1, BottomBar, PlaceBuilding, SelectedBuilding, MoveBuilding };

    /// Null outside the base.
    static BaseBuilderRootUI* Find() { return nullptr; }

    void ShowUIWidget(UIType) {}
    void HideActiveWidget() {}
};

} // namespace Qel::UI
