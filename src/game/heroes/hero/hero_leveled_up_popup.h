// Shows what a finished training has made of a hero.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/ui/popups/base_popup_ui.h"

#include <vector>

namespace Qel::UI {

// TODO(hero-screens): only what the buildings call is here so far.
class HeroLeveledUpPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroLeveledUpPopup";

    void InitMultiple(std::vector<Base::HeroEntry> /*heroes*/, bool /*showBgTint*/) {}
};

} // namespace Qel::UI
