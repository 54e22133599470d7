/*
 * Decides whether an error can be shown, then opens and fills the popup. Open hands the texts,
 * actions and callback to the popup root together with a function that calls Init and then
 * onOpened. Init stores the actions that the button handlers answer with later.
 */
#include "game/core/loading/error_popup.h"

#include "engine/ui/text.h"
#include "foundation/log.h"
#include "game/core/save/persistent_game_state.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void ErrorPopup::Open(std::string title, std::string description, ButtonAction action0, ButtonAction action1,
                      Callback<ErrorPopup&> onOpened, bool isParentHidden)
{
    // Whatever fails now fails because another device plays the account, which the player is told already: a popup
    // of its own would hide that word's Retry, the one way on.
    if (PersistentGameState::Instance().IsPlayedElsewhere()) {
        Log::Info("Not shown, as the account is played on another device: {}: {}", title, description);
        return;
    }
    PopupRoot* root = PopupRoot::Find();
    if (!root) {
        // With no root to open on, the words go to the log and neither action will run, so a
        // caller cannot count on a retry.
        Log::Warning("{}: {}", title, description);
        return;
    }
    // Captures nothing and takes all it needs as arguments, so it holds no reference to Open's own
    // parameters.
    const auto init = [](ErrorPopup& popup, const std::string& title, const std::string& description,
                         const ButtonAction& action0, const ButtonAction& action1,
                         const Callback<ErrorPopup&>& onOpened) {
        popup.Init(title, description, action0, action1);
        onOpened(popup);
    };
    root->Open<ErrorPopup>(
        {init, std::move(title), std::move(description), std::move(action0), std::move(action1), std::move(onOpened)},
        isParentHidden);
}

void ErrorPopup::Init(const std::string& title, const std::string& description, const ButtonAction& action0,
                      const ButtonAction& action1)
{
    Header->SetText(title);
    Description->SetText(description);
    Action0 = action0.Action;
    Action1 = action1.Action;
    Button0.Text->SetText(action0.Text);
    Button1.Text->SetText(action1.Text);
    // An action left at its default is empty and hides the second button; the first button is not
    // switched here.
    Button1.Button->SetActive(static_cast<bool>(Action1));
}

} // namespace Qel::UI
