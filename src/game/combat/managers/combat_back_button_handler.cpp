/*
 * Answers the back key in a fight by trying outcomes in a fixed order: an active dialogue or a
 * stopped fight ends the matter, then an escape button on screen is clicked, and failing that the
 * quit confirmation appears.
 */
#include "game/combat/managers/combat_back_button_handler.h"

#include "engine/ui/push_button.h"
#include "foundation/bus.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/events/ui_events.h"
#include "game/ui/popups/back_button_handler.h"

namespace Qel::Combat {

void CombatBackButtonHandler::InitBackButtonListener()
{
    OnBackButtonClickListener =
        Bus::Subscribe<Events::CombatBackButtonClicked>(*this, [this](const Events::CombatBackButtonClicked& clicked) {
            if (clicked.handler) {
                OnBackClicked(*clicked.handler);
            }
        });
}

void CombatBackButtonHandler::OnBackClicked(UI::BackButtonHandler& handler)
{
    if (CheckIfDialogueActive(handler)) {
        return;
    }
    const Combat::CombatManager* manager = ManagerSpawner ? ManagerSpawner->CombatManager.Get() : nullptr;
    // Without a spawner or a manager nothing counts as stopped, and the key goes on to the button.
    if (manager && manager->IsCombatStopped()) {
        return;
    }
    if (EscapeButton && EscapeButton->GetObject().IsActiveInHierarchy()) {
        EscapeButton->OnClick.Emit();
        return;
    }
    handler.ShowAppCloseConfirmation();
}

} // namespace Qel::Combat
