// The base of the screens that take the place of the base's heads-up widgets while they are open.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel {
class RectTransform;
}

namespace Qel::UI {

class BottomBarPopupUI : public BasePopupUI {
public:
    bool ClosesOtherPopups = false;
    /// Stretched over its parent on opening. The kit's frames fill theirs already, and need none.
    Ref<RectTransform> Root;

    void Init() override;
    void Show() override;
    bool Hide(bool forceClose) override;
};

} // namespace Qel::UI
