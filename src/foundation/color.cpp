/*
 * Converts colours to and from their "#" hex texts, refusing malformed ones with nullopt.
 */
#include "foundation/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Qel {

std::optional<Color> Color::Parse(std::string_view text)
{
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#RRGGBB").size())) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The scan must reach the end, so a character that is no hex digit is refused wherever it
    // stands.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
        return std::nullopt;
    }
    return hasAlpha ? Hex(value >> 8, (value & 0xFF) / 255.0f) : Hex(value);
}

std::string Color::ToHex() const
{
    // Clamping first keeps every channel at two digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as 80.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    const std::string opaque = fmt::format("#{:02X}{:02X}{:02X}", byte(R), byte(G), byte(B));
    return A >= 1 ? opaque : fmt::format("{}{:02X}", opaque, byte(A));
}

} // namespace Qel
