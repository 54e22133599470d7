// Asks before the save is wiped. Each text must be confirmed in turn.
#pragma once

#include "game/core/localization/localized_text.h"
#include "game/ui/popups/base_popup_ui.h"

#include <string>
#include <vector>

namespace Qel::UI {

class SaveResetPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/SaveResetPopup";

    Ref<LocalizedText> Text;
    /// At least one.
    std::vector<std::string> ConfirmationTextKeys;

    void Initialize();
    void YesClicked();

private:
    void ShowNextText();

    int TextIndex = -1;
};

Node BuildTemplate(SaveResetPopup& popup);

} // namespace Qel::UI
