/*
 * Steps through the confirmation texts and wipes the save once the last is confirmed.
 */
#include "game/ui/popups/save_reset_popup.h"

#include "game/core/save/persistent_game_state.h"

namespace Qel::UI {

void SaveResetPopup::Initialize()
{
    TextIndex = -1;
    ShowNextText();
}

void SaveResetPopup::YesClicked()
{
    // With two keys, the first Yes moves the index from 0 to 1 and the second resets.
    if (TextIndex < std::ssize(ConfirmationTextKeys) - 1) {
        ShowNextText();
    } else {
        PersistentGameState::Instance().ResetSaveData();
    }
}

void SaveResetPopup::ShowNextText()
{
    Text->ChangeKey(ConfirmationTextKeys.at(++TextIndex));
}

} // namespace Qel::UI
