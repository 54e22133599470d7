// Small text operations for names and numbers in data, which are ASCII whatever the player's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Qel::Ascii {

bool IsSpace(char character);
std::string_view Trim(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

/// The number that the whole text spells, with an optional sign and white space around it.
std::optional<std::int64_t> ToInteger(std::string_view text);
std::optional<double> ToDouble(std::string_view text);

} // namespace Qel::Ascii
