// The back key in a fight: it asks to run away when the fight can be left, and to quit the game otherwise.
#pragma once

#include "game/ui/popups/scene_back_button_handlers.h"

namespace Qel {
class PushButton;
}

namespace Qel::Combat {

class CombatManagerSpawner;

class CombatBackButtonHandler : public UI::SceneBackButtonHandlerBase {
public:
    /// The run-away button of the fight's HUD.
    Ref<PushButton> EscapeButton;
    Ref<CombatManagerSpawner> ManagerSpawner;

protected:
    void InitBackButtonListener() override;

private:
    void OnBackClicked(UI::BackButtonHandler& handler);
};

} // namespace Qel::Combat
