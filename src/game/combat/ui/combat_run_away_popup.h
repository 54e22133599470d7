// Asks before a fight is left. A story fight that is run from counts as lost, and wounds the party that fought it.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::Combat {
class CombatManager;
}

namespace Qel::UI {

class CombatRunAwayPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/CombatRunAwayPopup";

    Ref<Combat::CombatManager> CombatManager;

    using BasePopupUI::Init;
    void Init(Ref<Combat::CombatManager> combatManager) { CombatManager = combatManager; }
    void RunAway();
    /// Closes once the fight is decided under it: leaving would then lose nothing, and the question would say it does.
    void Update() override;
};

Node BuildTemplate(CombatRunAwayPopup& popup);

} // namespace Qel::UI
