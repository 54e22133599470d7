// Lets the player choose the heroes of a party.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::Missions {
class Mission;
}

namespace Qel::UI {

// TODO(party): only what the goals call is here so far; it has no template.
class PartySelectionPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/PartySelectionPopup";

    void Setup(std::shared_ptr<Base::ICombatParty>, bool /*clearOnClose*/) {}
    void SetMission(std::shared_ptr<Missions::Mission>) {}
};

} // namespace Qel::UI
