// What a confirmation dialog says.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/enum_names.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::UI {

/// The answer that loses something, such as rewards not yet claimed or the game under way: it wears the warning's
/// colour, and the other answer that of the one to take. With neither, the second is the one to take.
QEL_ENUM(LosingAnswer, Neither, First, Second);

struct GenericTwoButtonPopupSettings {
    /// Text keys.
    TextKey Title;
    TextKey Description;
    TextKey Btn1Title;
    TextKey Btn2Title;
    /// Empty for the popup's own template.
    std::string CustomPopupAddress = {};
    LosingAnswer Loses = LosingAnswer::Neither;

    QEL_JSON(Title, Description, Btn1Title, Btn2Title, CustomPopupAddress, Loses)
};

} // namespace Qel::UI
