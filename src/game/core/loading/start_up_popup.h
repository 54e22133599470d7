// The base of the popups that the loading screen waits for.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

/// During start-up the back key cannot close it: nothing else would make the loading go on.
class StartUpPopup : public BasePopupUI {
public:
    bool Hide(bool forceClose) override;

    /// Nor can it anywhere else from now on: for a word that nothing would say again, and past which the game must not
    /// play on unanswered.
    void KeepUntilAnswered() { IsKeptUntilAnswered = true; }

protected:
    /// Closes the popup, then carries out the player's choice.
    void Answer(Callback<> choice);

private:
    bool IsAnswered = false;
    bool IsKeptUntilAnswered = false;
};

} // namespace Qel::UI
