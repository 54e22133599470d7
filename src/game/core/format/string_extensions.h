// Splits the lists of ids that tables and saves hold as one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Qel::StringExtensions {

/// "a, b,," gives "a", "b" and two empty ids; the empty text gives none.
std::vector<std::string> ToIdsList(std::string_view idsString);

} // namespace Qel::StringExtensions
