// Shows what the workshop has made of an item.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/ui/popups/base_popup_ui.h"

#include <vector>

namespace Qel::UI {

// TODO(item-screens): only what the buildings call is here so far.
class ItemLeveledUpPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ItemLeveledUpPopup";

    void InitMultiple(std::vector<Base::ItemEntry> /*items*/) {}
};

} // namespace Qel::UI
