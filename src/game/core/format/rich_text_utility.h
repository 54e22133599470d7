// Wraps a text in the tags that colour it or give it another font material.
#pragma once

#include "foundation/color.h"

#include <string>
#include <string_view>

namespace Qel::RichTextUtility {

std::string AddColorTagsToText(std::string_view text, Color color);
/// `material` is the name of a FontMaterial.
std::string AddMaterialTagsToText(std::string_view text, std::string_view material);

} // namespace Qel::RichTextUtility
