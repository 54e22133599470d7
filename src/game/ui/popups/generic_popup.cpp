/*
 * Puts localisation keys into a dialog's title and text, and opens the information dialog through
 * the popup root.
 */
#include "game/ui/popups/generic_popup.h"

#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void GenericPopup::Init(std::string_view title, std::string_view text,
                        const Localization::TextValues& descriptionParams)
{
    Title->ChangeKey(title);
    if (descriptionParams.empty()) {
        Description->ChangeKey(text);
    } else {
        Description->ChangeKeyAndValues(text, descriptionParams);
    }
}

void InfoPopup::Create(std::string_view title, std::string_view description, bool isParentHidden)
{
    // Runs after the popup's own Init() and before its Show, so both texts are set by the time it
    // is shown.
    const auto init = [](InfoPopup& popup, std::string_view titleKey, std::string_view textKey) {
        popup.Init(titleKey, textKey);
    };
    PopupRoot::Instance().Open<InfoPopup>({init, title, description}, isParentHidden);
}

} // namespace Qel::UI
