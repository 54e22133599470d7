// Says that there is no room to build, and leads to a district that can be cleared.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

// TODO(base-map): only what the buildings call is here so far.
class NoFreeDistrict : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/NoFreeDistrict";
};

} // namespace Qel::UI
