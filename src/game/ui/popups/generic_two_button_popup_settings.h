// What a confirmation dialog says.
#pragma once

#include "foundation/json_fields.h"

#include <string>

namespace Qel::UI {

struct GenericTwoButtonPopupSettings {
    /// Text keys.
    std::string Title;
    std::string Description;
    std::string Btn1Title;
    std::string Btn2Title;
    /// Empty for the popup's own template.
    std::string CustomPopupAddress = {};

    QEL_JSON(Title, Description, Btn1Title, Btn2Title, CustomPopupAddress)
};

} // namespace Qel::UI
