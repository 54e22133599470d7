// The comma-separated lists of ids that the tables hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Qel::StringExtensions {

/// What parts the ids of a list that a record holds.
inline constexpr char DefaultListDataSeparator = ',';

/// Each id is trimmed, and empty ones are kept. An empty text gives an empty list.
std::vector<std::string> ToIdsList(std::string_view idsString);

} // namespace Qel::StringExtensions
