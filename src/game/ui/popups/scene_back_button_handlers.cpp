#include "game/ui/popups/scene_back_button_handlers.h"

#include "engine/ui/push_button.h"
#include "foundation/bus.h"
#include "game/events/ui_events.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/ui/popups/back_button_handler.h"

namespace Qel::UI {

bool SceneBackButtonHandlerBase::CheckIfDialogueActive(BackButtonHandler& backHandler) const
{
    if (!DialogueUI || !DialogueUI->IsDialogueActive()) {
        return false;
    }
    backHandler.ShowAppCloseConfirmation();
    return true;
}

void InvokeButtonOnCombatBackClick::OnCreated()
{
    const Ref<PushButton> targetButton = GetObject().RequireComponent<PushButton>();
    Bus::Subscribe<Events::CombatBackButtonClicked>(*this, [targetButton] {
        if (targetButton->GetObject().IsActiveInHierarchy()) {
            targetButton->OnClick.Emit();
        }
    });
}

} // namespace Qel::UI
