// The colours of a button's label in each of its states.
#pragma once

#include "foundation/color.h"
#include "foundation/json_fields.h"

namespace Qel::UI {

struct GenericButtonColors {
    Color NormalColor;
    Color PressedColor;
    Color DisabledColor;

    QEL_JSON(NormalColor, PressedColor, DisabledColor)
};

} // namespace Qel::UI
