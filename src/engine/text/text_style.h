// How a kind of text looks.
#pragma once

#include "foundation/color.h"

#include <string_view>

namespace Qel {

struct TextStyle {
    /// Names of font files, without their endings. The bold one is for <b>.
    std::string_view Font = "Lato-Bold";
    std::string_view BoldFont = "Lato-Black";
    float Size = 32;
    Color Tint;
    /// The name of a FontMaterial.
    std::string_view Material;
};

} // namespace Qel
