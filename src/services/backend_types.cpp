/*
 * Describes backend errors, sorts lasting refusals from failures worth another try, and converts
 * arena match ids to and from text. Write gives back exactly the text that Parse accepted, because
 * Parse allows only one spelling of each id.
 */
#include "services/backend_types.h"

#include "foundation/string_utility.h"

#include <algorithm>
#include <fmt/format.h>

namespace Qel::Services {

std::string BackendError::GenerateErrorReport() const
{
    return fmt::format("{}: {} ({}): {}", Call, EnumName(Error), static_cast<int>(Error), ErrorMessage);
}

std::optional<ArenaMatchId> ArenaMatchId::Parse(std::string_view id)
{
    const auto isHex = [](char digit) { return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'); };
    const auto isDigit = [](char digit) { return digit >= '0' && digit <= '9'; };
    const std::size_t colon = id.find(':');
    // This fixes the line's length at 16 and also turns away an id without a colon, where find
    // gives npos.
    if (colon != LineDigits) {
        return std::nullopt;
    }
    const std::string_view line = id.substr(0, colon);
    std::string_view count = id.substr(colon + 1);
    std::string_view draw;
    if (const std::size_t second = count.find(':'); second != std::string_view::npos) {
        // The draw runs to the end of the id, so a fourth part leaves a colon in it and fails
        // isHex. A trailing colon gives an empty draw, which is refused for its length.
        draw = count.substr(second + 1);
        count = count.substr(0, second);
        if (draw.size() != DrawDigits || !std::ranges::all_of(draw, isHex)) {
            return std::nullopt;
        }
    }
    // Barring a leading zero keeps the count at 1 or more and stops "07" from passing as another
    // form of "7".
    if (!std::ranges::all_of(line, isHex) || count.empty() || count.front() == '0' ||
        !std::ranges::all_of(count, isDigit)) {
        return std::nullopt;
    }
    // Digits alone may still be too large for an int, as in 99999999999.
    const std::optional<int> number = TryParseInt(count);
    if (!number) {
        return std::nullopt;
    }
    return ArenaMatchId{.Line = std::string(line), .Count = *number, .Draw = std::string(draw)};
}

std::string ArenaMatchId::Write() const
{
    return Draw.empty() ? fmt::format("{}:{}", Line, Count) : fmt::format("{}:{}:{}", Line, Count, Draw);
}

bool BackendError::IsRefusal() const
{
    switch (Error) {
    case BackendErrorCode::ConnectionError:
    case BackendErrorCode::ServiceUnavailable:
    // A lapsed login is taken again once the player is logged in anew, and a fault of the backend's own may be mended.
    case BackendErrorCode::NotAuthenticated:
    case BackendErrorCode::InternalServerError:
        return false;
    // A code that is not listed above, including one added later, counts as a refusal.
    default:
        return true;
    }
}

} // namespace Qel::Services
