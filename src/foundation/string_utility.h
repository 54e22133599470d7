// Splitting, trimming, comparing and parsing UTF-8 text. Nothing here depends on the device's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// Keeps empty pieces: "a,,b" gives three, "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Without leading and trailing white space.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
/// Empty or all white space.
bool IsBlank(std::string_view text);

/// Case covers ASCII and the accented letters of Latin-1, which is all that the game's languages use.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool Contains(std::string_view text, std::string_view piece);

/// The whole text must be the number, but for a leading sign and surrounding white space.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// These throw std::invalid_argument where the above give nothing.
int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

namespace Utf8 {

/// Stands in for each byte that is not part of a valid sequence.
constexpr char32_t Replacement = 0xFFFD;

/// Reads the code point at `offset`, which must be inside the text, and moves `offset` past it.
char32_t Next(std::string_view text, std::size_t& offset);
void Append(std::string& text, char32_t codePoint);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
bool IsValid(std::string_view text);
/// In code points.
std::size_t Length(std::string_view text);
/// The first `count` code points.
std::string_view Prefix(std::string_view text, std::size_t count);

} // namespace Utf8
} // namespace Qel
