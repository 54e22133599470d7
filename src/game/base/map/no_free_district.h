// Says that there is no room to build, and leads to a district that can be cleared.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

class NoFreeDistrict : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/NoFreeDistrict";

    /// Closes, moves the camera to the district to clear next, and half a second later raises its offer.
    void ShowDistrict();
};

Node BuildTemplate(NoFreeDistrict& popup);

} // namespace Qel::UI
