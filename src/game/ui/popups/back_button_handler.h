// Decides what the back key does, and asks before the game is left.
#pragma once

#include "engine/scene/node.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

namespace Qel::UI {

class GenericTwoButtonPopup;

/// The first one that is created outlives its scene; any later one removes itself.
class BackButtonHandler : public Component {
public:
    GenericTwoButtonPopupSettings AppCloseConfirmationSettings;

    /// A press goes to the quit question, a story, a cover in sight over the top popup or the scene (which answers
    /// nothing, as it takes the taps meant for what it covers), the tutorial, the top popup or the scene: the first of
    /// these that is there.
    void OnBackButtonClicked();
    /// Unless it is open or on its way.
    void ShowAppCloseConfirmation();

    void OnCreated() override;
    void Update() override;

private:
    Ref<GenericTwoButtonPopup> AppClosePopup;
    bool IsLoadingAppClosePopup = false;
};

Node BuildTemplate(BackButtonHandler& handler);

} // namespace Qel::UI
