#include "game/ui/popups/scene_back_button_handlers.h"

#include "engine/ui/push_button.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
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
    TargetButton = GetObject().RequireComponent<PushButton>();
    Bus::Subscribe<Events::CombatBackButtonClicked>(*this, [this] {
        if (!IsShown()) {
            return;
        }
        // Every such button is asked before any is pressed: a press that brings up the next button of a screen
        // (the skip of an animation its next step) must not press that one too.
        Timer::NextFrame(*this, [this] {
            if (TargetButton) {
                TargetButton->OnClick.Emit();
            }
        });
    });
}

bool InvokeButtonOnCombatBackClick::PressIfShown()
{
    if (!IsShown()) {
        return false;
    }
    TargetButton->OnClick.Emit();
    return true;
}

bool InvokeButtonOnCombatBackClick::IsShown() const
{
    return TargetButton->GetObject().IsActiveInHierarchy() && TargetButton->IsInteractable();
}

} // namespace Qel::UI
