/*
 * Fills numbered placeholders in a text and writes numbers by patterns such as "#,##0.0#" or "N2".
 * Replace walks the text and hands the inside of each placeholder to a callback; FillHole reads
 * it, has the argument write itself and pads the result. Numbers with a pattern become a Decimal,
 * and Write rounds and lays out its digits by the parsed Pattern. The two checks run the same walk
 * and discard its text, so a format they reject throws the same FormatError.
 */
#include "foundation/format.h"

#include "foundation/string_utility.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <utility>
#include <vector>

namespace Qel {
namespace {

// Significant digits taken from each type before a pattern is applied, few enough to hide the
// binary error: a float 0.1 is read as 0.1, not 0.100000001.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int GroupSize = 3;
/// Formats come from the tables; a slip there must not ask for gigabytes of padding.
constexpr int MaxPadding = 99;

/// A number as decimal digits, so that rounding sees the digits a person would.
struct Decimal {
    bool Negative = false;
    // Holds no sign and no point: 12.5 is "125" with Point 2, and 0.05 is "5" with Point -1.
    std::string Digits;
    /// How many of the digits stand before the point; may lie outside them.
    int Point = 0;

    int Size() const { return static_cast<int>(Digits.size()); }
    // Positions outside the digits read as zero, which lets Write pad on both sides and lets Round
    // drop trailing digits.
    char At(int index) const { return index >= 0 && index < Size() ? Digits[static_cast<std::size_t>(index)] : '0'; }

    // Rounds halves away from zero by looking only at the first digit dropped. 9.96 to one decimal
    // keeps "99" and sees a 6; both nines go, so the digits become "1" and Point moves from 1 to
    // 2, giving 10.0.
    void Round(int decimals)
    {
        const int kept = Point + decimals;
        const bool up = At(kept) >= '5';
        // `kept` is negative when the number is far smaller than the last decimal; then no digits
        // remain, which Write takes as zero.
        Digits.resize(static_cast<std::size_t>(std::clamp(kept, 0, Size())));
        if (!up) {
            return;
        }
        // Nines that carry over are removed rather than turned into zeros, since At supplies
        // those.
        Digits.erase(Digits.find_last_not_of('9') + 1);
        if (Digits.empty()) {
            Digits = "1";
            ++Point;
        } else {
            ++Digits.back();
        }
    }
};

// How to lay out a number: "#,##0.0#" means at least one whole digit, one or two decimals, and
// grouping. Prefix and Suffix are views into the pattern's text, which must outlive this.
struct Pattern {
    std::string_view Prefix;
    std::string_view Suffix;
    int MinWholeDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;
};

// Reads a letter with an optional count: "D3" writes 7 as 007, "F1" gives one decimal, and "N0"
// groups without decimals. Without a count, D takes 1 and the others 2.
Pattern ParseLetterPattern(std::string_view text)
{
    const char letter = ToUpper(text).front();
    const std::optional<int> count = text.size() > 1 ? TryParseInt(text.substr(1)) : letter == 'D' ? 1 : 2;
    if (!count || *count < 0 || *count > MaxPadding) {
        throw FormatError(fmt::format("Unknown number pattern \"{}\"", text));
    }
    Pattern pattern;
    if (letter == 'D') {
        pattern.MinWholeDigits = std::max(*count, 1);
    } else {
        pattern.MinDecimals = pattern.MaxDecimals = *count;
        pattern.Grouped = letter == 'N';
    }
    return pattern;
}

// Needs a text that is not empty; WriteInteger and WriteReal deal with the empty pattern before
// they call. A text that starts with D, F or N in either case is read as a letter pattern, so no
// prefix can begin with one of them.
Pattern ParsePattern(std::string_view text)
{
    if (Contains("DFNdfn", text.substr(0, 1))) {
        return ParseLetterPattern(text);
    }
    const std::size_t start = text.find_first_of("0#.");
    if (start == text.npos) {
        throw FormatError(fmt::format("Unknown number pattern \"{}\"", text));
    }
    // Both searches may find nothing, and the cuts to the size and to `end` keep the substrings
    // within the text.
    const std::size_t end = std::min(text.find_first_not_of("0#.,", start), text.size());
    const std::size_t point = std::min(text.find('.', start), end);
    const std::string_view whole = text.substr(start, point - start);
    const std::string_view decimals = point < end ? text.substr(point + 1, end - point - 1) : "";
    // The last 0 among the decimals sets the minimum, so "0.#0" demands two. With no 0 there,
    // rfind gives npos, and adding 1 wraps it to 0.
    return {.Prefix = text.substr(0, start),
            .Suffix = text.substr(end),
            .MinWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .MinDecimals = static_cast<int>(decimals.rfind('0') + 1),
            .MaxDecimals = static_cast<int>(decimals.size()),
            .Grouped = Contains(whole, ",")};
}

std::string Write(Decimal number, const Pattern& pattern)
{
    // Moves the point before rounding, so that the decimals count in the percentage: 0.256 with
    // "0.0%" becomes 25.6%.
    if (Contains(pattern.Prefix, "%") || Contains(pattern.Suffix, "%")) {
        number.Point += 2;
    }
    number.Round(pattern.MaxDecimals);
    // Tested after rounding, so that -0.004 with "0.00" gives "0.00" without a sign.
    const bool isZero = number.Digits.find_first_not_of('0') == std::string::npos;

    std::string text = number.Negative && !isZero ? "-" : "";
    text += pattern.Prefix;
    // `left` counts the whole digits still to write. Where it exceeds Point, the index is negative
    // and At gives leading zeros. Zero counts as having no whole digits, so "#" writes nothing for
    // it.
    for (int left = std::max(isZero ? 0 : number.Point, pattern.MinWholeDigits); left > 0; --left) {
        text += number.At(number.Point - left);
        // A comma follows when a multiple of three digits remains: 1234567 gets one at `left` 7
        // and one at 4.
        if (pattern.Grouped && left > 1 && left % GroupSize == 1) {
            text += ',';
        }
    }
    int decimals = pattern.MaxDecimals;
    // Drops trailing zeros down to the minimum: 1.5 with "0.0##" stays 1.5.
    while (decimals > pattern.MinDecimals && number.At(number.Point + decimals - 1) == '0') {
        --decimals;
    }
    text += decimals > 0 ? "." : "";
    for (int index = 0; index < decimals; ++index) {
        text += number.At(number.Point + index);
    }
    return text.append(pattern.Suffix);
}

std::string WriteInteger(std::int64_t value, std::string_view pattern)
{
    std::string text = std::to_string(value);
    if (pattern.empty()) {
        return text;
    }
    // The sign is cut from the text rather than the value negated, because the lowest 64-bit
    // integer has no positive counterpart.
    text.erase(0, value < 0 ? 1 : 0);
    return Write({value < 0, text, static_cast<int>(text.size())}, ParsePattern(pattern));
}

std::string WriteReal(double value, int significantDigits, std::string_view pattern)
{
    // These have no digits to lay out, so the pattern is ignored.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    }
    if (pattern.empty()) {
        // Zero is written apart so that negative zero does not show a sign.
        return value == 0 ? "0" : fmt::format("{:.{}G}", value, significantDigits);
    }
    // Scientific form yields the digits and the point at once: 1234.5 has exponent 3, so Point is
    // 4.
    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const std::size_t exponent = scientific.find('e');
    const Decimal number{value < 0, ReplaceAll(scientific.substr(0, exponent), ".", ""),
                         ParseInt(scientific.substr(exponent + 1)) + 1};
    return Write(number, ParsePattern(pattern));
}

/// A placeholder, as read from what stands between its braces: "index[,width][:pattern]".
struct Hole {
    std::size_t Index = 0;
    // A positive width pads on the left, a negative one on the right.
    int Width = 0;
    std::string_view Pattern;
};

/// `values` is how many there are to fill it from, where that is known.
Hole ReadHole(std::string_view hole, std::optional<std::size_t> values, std::string_view format)
{
    const std::size_t colon = std::min(hole.find(':'), hole.size());
    // The comma is sought only before the colon, so the one in "0:#,##0" belongs to the pattern
    // and not to a width.
    const std::size_t comma = std::min(hole.find(','), colon);
    const int index = TryParseInt(hole.substr(0, comma)).value_or(-1);
    const std::optional<int> width = comma < colon ? TryParseInt(hole.substr(comma + 1, colon - comma - 1)) : 0;
    if (index < 0 || (values && std::cmp_greater_equal(index, *values)) || !width || *width < -MaxPadding ||
        *width > MaxPadding) {
        throw FormatError(fmt::format("Cannot fill {{{}}} of \"{}\"{}", hole, format,
                                      values ? fmt::format(" from {} values", *values) : ""));
    }
    // Without a colon, `colon` is already the size, and one more would make substr throw.
    return {static_cast<std::size_t>(index), *width, hole.substr(std::min(colon + 1, hole.size()))};
}

std::string FillHole(std::string_view hole, std::span<const FormatArg> args, std::string_view format)
{
    const Hole read = ReadHole(hole, args.size(), format);
    const std::string text = args[read.Index].ToString(read.Pattern);
    // A text longer than the width is kept whole, since a negative count adds no padding.
    const int missing = std::abs(read.Width) - static_cast<int>(Utf8::Length(text));
    const std::string padding(static_cast<std::size_t>(std::max(missing, 0)), ' ');
    return read.Width < 0 ? text + padding : padding + text;
}

/// `format`, with each placeholder replaced by what `fill` makes of what stands between its braces.
template <class Fill>
std::string Replace(std::string_view format, const Fill& fill)
{
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char next = format[at];
        if (next != '{' && next != '}') {
            // A doubled brace stands for a single one, and its second half is skipped below.
            text += next;
        } else if (at + 1 < format.size() && format[at + 1] == next) {
            text += next;
            ++at;
        } else {
            // A placeholder ends at the first closing brace, so its pattern cannot contain one.
            const std::size_t close = format.find('}', at);
            if (next == '}' || close == format.npos) {
                throw FormatError(fmt::format("Stray brace in \"{}\"", format));
            }
            text += fill(format.substr(at + 1, close - at - 1));
            at = close;
        }
    }
    return text;
}

} // namespace

std::string FormatArg::ToString(std::string_view pattern) const
{
    if (const auto* integer = std::get_if<std::int64_t>(&Value)) {
        return WriteInteger(*integer, pattern);
    }
    if (const auto* single = std::get_if<float>(&Value)) {
        return WriteReal(*single, FloatDigits, pattern);
    }
    if (const auto* real = std::get_if<double>(&Value)) {
        return WriteReal(*real, DoubleDigits, pattern);
    }
    // Text has no use for a pattern, so one given for it is ignored.
    return std::get<std::string>(Value);
}

std::string FormatNumber(const FormatArg& number, std::string_view pattern)
{
    return number.ToString(pattern);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args)
{
    return Replace(format, [&](std::string_view hole) { return FillHole(hole, args, format); });
}

void CheckPlaceholders(std::string_view format)
{
    // Checks the braces, indexes and widths only. The number of values is unknown here, and the
    // patterns are not parsed.
    Replace(format, [&](std::string_view hole) {
        ReadHole(hole, std::nullopt, format);
        return std::string();
    });
}

void CheckFormat(std::string_view format, std::size_t numbers)
{
    // Filling the format with real zeros also parses each number pattern used and refuses an index
    // of `numbers` or more.
    const std::vector<FormatArg> zeros(numbers, FormatArg(0.0));
    FormatList(format, zeros);
}

} // namespace Qel
