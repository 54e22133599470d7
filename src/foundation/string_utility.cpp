/*
 * Text helpers that work on bytes where UTF-8 allows it and on code points where it matters. Case
 * mapping, counting and cutting all step through Utf8::Next, which turns each malformed byte into
 * Replacement and moves on by one, so every such loop ends. Utf8::Append is its inverse for valid
 * code points. The number parsers share one template over std::from_chars, which ignores the
 * locale.
 */
#include "foundation/string_utility.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace Qel {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
constexpr char32_t CaseDistance = U'a' - U'A';

bool IsCapital(char32_t letter)
{
    // The multiplication sign sits among the Latin-1 capitals but is no letter; without the
    // exception it would become the division sign.
    return (letter >= U'A' && letter <= U'Z') || (letter >= U'À' && letter <= U'Þ' && letter != U'×');
}

// Malformed bytes come out as the three-byte Replacement, so the result can be longer than `text`.
std::string MapLetters(std::string_view text, char32_t (*map)(char32_t))
{
    std::string mapped;
    mapped.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        Utf8::Append(mapped, map(Utf8::Next(text, offset)));
    }
    return mapped;
}

template <class Number>
std::optional<Number> TryParse(std::string_view text)
{
    text = TrimView(text);
    // from_chars takes a minus but no plus, so "+5" is stripped to "5". "+-5" keeps its plus and
    // is rejected.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Number text that is out of range fails through `error`; "12px" fails because parsing stops
    // before the end.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

template <class Number>
Number Parse(std::string_view text, std::string_view kind)
{
    if (const std::optional<Number> value = TryParse<Number>(text)) {
        return *value;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, kind));
}

} // namespace

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    // A separator at the very end still yields a last empty piece: for "a,", `start` becomes 2,
    // equal to the size, and one more round adds "".
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator)
{
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string replaced;
    // An empty `from` would be found at 0 forever, hence the check. The search goes on behind each
    // match, so text from `to` is not searched again.
    for (std::size_t found = text.find(from); !from.empty() && found != text.npos; found = text.find(from)) {
        replaced.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text)
{
    // In a blank text nothing is found, and npos is clamped to the size, which removes everything.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    // On an empty view npos + 1 wraps to 0, which gives an empty result.
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

bool IsBlank(std::string_view text)
{
    return TrimView(text).empty();
}

std::string ToLower(std::string_view text)
{
    return MapLetters(text, [](char32_t c) -> char32_t { return IsCapital(c) ? c + CaseDistance : c; });
}

std::string ToUpper(std::string_view text)
{
    // Tests whether the letter one step down is a capital. Below 0x20 the unsigned subtraction
    // wraps to a huge value, which is none. ß and ÿ stay as they are, having no capital within
    // Latin-1.
    return MapLetters(text, [](char32_t c) -> char32_t { return IsCapital(c - CaseDistance) ? c - CaseDistance : c; });
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    // Mapping case within ASCII and Latin-1 keeps the byte length, so differing sizes settle the
    // answer without building strings.
    return left.size() == right.size() && (left == right || ToLower(left) == ToLower(right));
}

bool Contains(std::string_view text, std::string_view piece)
{
    return text.find(piece) != text.npos;
}

std::optional<int> TryParseInt(std::string_view text)
{
    return TryParse<int>(text);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text)
{
    return TryParse<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text)
{
    return TryParse<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text)
{
    return TryParse<double>(text);
}

int ParseInt(std::string_view text)
{
    return Parse<int>(text, "a 32-bit whole number");
}

std::int64_t ParseInt64(std::string_view text)
{
    return Parse<std::int64_t>(text, "a 64-bit whole number");
}

namespace Utf8 {
namespace {

constexpr int MaxSequenceLength = 4;
constexpr int BitsPerContinuation = 6;
constexpr unsigned ContinuationMark = 0x80;
constexpr unsigned ContinuationBits = 0x3F;
/// By length: anything smaller has a shorter form, and only that one is valid.
constexpr std::array<char32_t, MaxSequenceLength + 1> SmallestCodePoint = {0, 0, 0x80, 0x800, 0x10000};

bool IsScalar(char32_t codePoint)
{
    // Surrogates, 0xD800 to 0xDFFF, are not characters and have no valid UTF-8 form.
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

} // namespace

// `offset` passes the lead byte at once and the rest only on success, so after a malformed
// sequence reading resumes at the very next byte.
char32_t Next(std::string_view text, std::size_t& offset)
{
    const auto lead = static_cast<unsigned char>(text[offset++]);
    // The leading one bits give the sequence length: none for ASCII, 2 for 0xC3. Exactly one marks
    // a continuation byte, which cannot lead.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > MaxSequenceLength || offset + length - 1 > text.size()) {
        return Replacement;
    }
    // For 0xC3 0xA9 the mask is 0x1F, leaving 3; shifting by 6 and adding 0x29 gives 0xE9, "é".
    char32_t codePoint = lead & (0x7Fu >> length);
    for (const char byte : text.substr(offset, length - 1)) {
        const auto bits = static_cast<unsigned char>(byte);
        if ((bits & ~ContinuationBits) != ContinuationMark) {
            return Replacement;
        }
        codePoint = codePoint << BitsPerContinuation | (bits & ContinuationBits);
    }
    // Rejects overlong forms: 0xC0 0x80 decodes to 0, which is below the 0x80 that two bytes start
    // at.
    if (codePoint < SmallestCodePoint[length] || !IsScalar(codePoint)) {
        return Replacement;
    }
    offset += length - 1;
    return codePoint;
}

void Append(std::string& text, char32_t codePoint)
{
    if (!IsScalar(codePoint)) {
        codePoint = Replacement;
    }
    std::size_t length = MaxSequenceLength;
    // Stops at 1 at the latest, as the smallest code point there is 0. 0xE9 is below 0x10000 and
    // 0x800 but not 0x80, so it takes 2 bytes.
    while (codePoint < SmallestCodePoint[length]) {
        --length;
    }
    // For length 2 the shift gives 0x3FC0, and the cast to char keeps the low byte, 0xC0.
    const unsigned leadMark = length == 1 ? 0 : 0xFF00u >> length;
    // From here on `length` counts the continuation bytes still to be written, highest bits first.
    text += static_cast<char>(leadMark | codePoint >> (--length * BitsPerContinuation));
    while (length > 0) {
        text +=
            static_cast<char>(ContinuationMark | (codePoint >> (--length * BitsPerContinuation) & ContinuationBits));
    }
}

std::u32string Decode(std::string_view text)
{
    std::u32string codePoints;
    for (std::size_t offset = 0; offset < text.size();) {
        codePoints += Next(text, offset);
    }
    return codePoints;
}

std::string Encode(std::u32string_view codePoints)
{
    std::string text;
    for (const char32_t codePoint : codePoints) {
        Append(text, codePoint);
    }
    return text;
}

bool IsValid(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // A genuine U+FFFD in the text takes three bytes, so Replacement after a step of one byte
        // can only mean a malformed one.
        if (Next(text, offset) == Replacement && offset == start + 1) {
            return false;
        }
    }
    return true;
}

// A malformed byte counts as one code point, in step with Decode and Prefix.
std::size_t Length(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size(); ++length) {
        Next(text, offset);
    }
    return length;
}

std::string_view Prefix(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count) {
        Next(text, offset);
    }
    // `offset` stands between whole sequences, so the cut does not split a character; a `count`
    // beyond the end gives the whole text.
    return text.substr(0, offset);
}

} // namespace Utf8
} // namespace Qel
