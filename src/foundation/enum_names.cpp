/*
 * Builds a table of names and values from the source text of an enumeration's member list, then
 * answers lookups in both directions from it. The constructor repeats the compiler's numbering,
 * and the lookups scan the members in declaration order, so the first match wins.
 */
#include "foundation/enum_names.h"

#include "foundation/string_utility.h"

#include <algorithm>
#include <stdexcept>

namespace Qel {

EnumTable::EnumTable(EnumSource source) : Name(source.Name)
{
    // Counts as the language does: "Left, Right, None = 99" gives 0, 1 and 99, and a member after
    // that would get 100.
    int value = 0;
    for (std::string_view rest = source.Members; !rest.empty(); ++value) {
        const std::string_view member = rest.substr(0, rest.find(','));
        // The last member has no comma after it, so the step is cut to what is left.
        rest.remove_prefix(std::min(member.size() + 1, rest.size()));

        const std::size_t equals = member.find('=');
        if (equals != std::string_view::npos) {
            const auto given = TryParseInt(member.substr(equals + 1));
            if (!given) {
                throw std::logic_error(fmt::format("{}: \"{}\" needs a decimal value", Name, member));
            }
            value = *given;
        }
        // The name is a view into the source text, which must outlive the table.
        Members.push_back({TrimView(member.substr(0, equals)), value});
    }
}

std::string EnumTable::NameOf(int value) const
{
    for (const Member& member : Members) {
        if (member.Value == value) {
            return std::string(member.Name);
        }
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::TryParse(std::string_view text) const
{
    text = TrimView(text);
    for (const Member& member : Members) {
        if (member.Name == text) {
            return member.Value;
        }
    }
    // Runs only once no exact match is found, so that names differing just in case can still be
    // told apart.
    for (const Member& member : Members) {
        if (EqualsIgnoreCase(member.Name, text)) {
            return member.Value;
        }
    }
    // A value that no member has would stand for nothing that the game knows.
    const std::optional<int> number = TryParseInt(text);
    const bool named =
        number && std::ranges::any_of(Members, [&](const Member& member) { return member.Value == *number; });
    return named ? number : std::nullopt;
}

int EnumTable::Parse(std::string_view text) const
{
    if (const auto value = TryParse(text)) {
        return *value;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a {}", text, Name));
}

} // namespace Qel
