// Answers the back key in the base while no popup is open.
#pragma once

#include "game/ui/popups/scene_back_button_handlers.h"

namespace Qel::Base {

class BaseBackButtonHandler : public UI::SceneBackButtonHandlerBase {
protected:
    void InitBackButtonListener() override;
};

} // namespace Qel::Base
