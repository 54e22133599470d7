// Wraps a text in the tags that colour it or give it another font material.
#pragma once

#include "foundation/color.h"

#include <string>
#include <string_view>

namespace Qel::RichTextUtility {

/// "<color=#RRGGBBAA>" + text + "</color>", each channel rounded to a byte.
std::string AddColorTagsToText(std::string_view text, Color color);
/// `material` is the name of a FontMaterial: "<material=\"" + the material's name + "\">" + text + "</material>", the
/// quote marks around the name being part of the tag.
std::string AddMaterialTagsToText(std::string_view text, std::string_view material);

} // namespace Qel::RichTextUtility
