#include "game/base/base_back_button_handler.h"

#include "foundation/bus.h"
#include "game/events/ui_events.h"
#include "game/ui/popups/back_button_handler.h"

namespace Qel::Base {

void BaseBackButtonHandler::InitBackButtonListener()
{
    Bus::Subscribe<Events::BaseBackButtonClicked>(*this, [this](const Events::BaseBackButtonClicked& click) {
        if (CheckIfDialogueActive(*click.handler)) {
            return;
        }
        // TODO(base-hud): close the selected-building panel instead, while it shows.
        click.handler->ShowAppCloseConfirmation();
    });
}

} // namespace Qel::Base
