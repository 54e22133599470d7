/*
 * Handles text by ASCII rules alone, whatever the locale. Both number parsers trim first and share
 * one template that accepts the whole text or nothing.
 */
#include "foundation/ascii.h"

#include <algorithm>
#include <charconv>

namespace Qel::Ascii {
namespace {

char ToLower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

template <class Number>
std::optional<Number> ToNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars takes no leading plus, so one is dropped: "+5" gives 5. "+-5" keeps its plus and
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Text left over, as in "12a", gives nothing, as do empty text and numbers out of range.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

} // namespace

bool IsSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, ToLower, ToLower);
}

std::optional<std::int64_t> ToInteger(std::string_view text)
{
    return ToNumber<std::int64_t>(text);
}

std::optional<double> ToDouble(std::string_view text)
{
    return ToNumber<double>(text);
}

} // namespace Qel::Ascii
