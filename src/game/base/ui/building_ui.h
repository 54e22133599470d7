// The build list.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::UI {

// TODO(base-hud): only what the buildings call is here so far.
class BuildingUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/BuildingUI";

    void CenterOn(std::shared_ptr<GameData::BuildingData>) {}
};

} // namespace Qel::UI
