// Dialogs that show a title and a text.
#pragma once

#include "game/core/localization/localized_text.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

class GenericPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/GenericPopup";

    Ref<LocalizedText> Title;
    Ref<LocalizedText> Description;

    using BasePopupUI::Init;
    /// Two localisation keys, and the values for the second's placeholders.
    void Init(std::string_view title, std::string_view text, const Localization::TextValues& descriptionParams = {});
};

Node BuildTemplate(GenericPopup& popup);

/// Explains something, usually behind an "i" button.
class InfoPopup : public GenericPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/InfoPopup";

    /// Opens one with these two localisation keys.
    static void Create(std::string_view title, std::string_view description, bool isParentHidden = false);
};

} // namespace Qel::UI
