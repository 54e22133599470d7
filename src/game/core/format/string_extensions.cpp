/*
 * Splits the text at its commas, then trims each piece, so "a, b" and "a,b" give the same two ids.
 */
#include "game/core/format/string_extensions.h"

#include "foundation/string_utility.h"

namespace Qel::StringExtensions {

std::vector<std::string> ToIdsList(std::string_view idsString)
{
    if (idsString.empty()) {
        return {};
    }
    std::vector<std::string> ids = Split(idsString, DefaultListDataSeparator);
    for (std::string& id : ids) {
        id = Trim(id);
    }
    return ids;
}

} // namespace Qel::StringExtensions
