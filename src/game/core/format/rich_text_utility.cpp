/*
 * Formats the text between the tags as it is, so tags already inside it stay.
 */
#include "game/core/format/rich_text_utility.h"

#include "foundation/numbers.h"

#include <fmt/format.h>

namespace Qel::RichTextUtility {

std::string AddColorTagsToText(std::string_view text, Color color)
{
    // Clamping first keeps a channel within two hex digits; 0.5 gives 127.5, which rounds to the
    // even 128 and prints as 80.
    const auto byte = [](float channel) { return RoundHalfEven(Clamp01(channel) * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", byte(color.R), byte(color.G), byte(color.B),
                       byte(color.A), text);
}

std::string AddMaterialTagsToText(std::string_view text, std::string_view material)
{
    return fmt::format("<material=\"{}\">{}</material>", material, text);
}

} // namespace Qel::RichTextUtility
