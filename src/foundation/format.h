// Composite formats, as the game's texts use them: "{0} of {1}", "{0:0.##}%", "{{" for a brace.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Qel {

/// A format with a stray brace, an index without a value or an unknown number pattern.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value for a placeholder: a text or a number. It owns its text, so it can be kept for a change of language.
class FormatArg {
public:
    FormatArg(std::string text) : Value(std::move(text)) {}
    FormatArg(std::string_view text) : Value(std::string(text)) {}
    FormatArg(const char* text) : Value(std::string(text)) {}
    FormatArg(float number) : Value(number) {}
    FormatArg(double number) : Value(number) {}
    template <std::integral Integer>
    FormatArg(Integer number) : Value(static_cast<std::int64_t>(number))
    {
    }
    FormatArg(bool flag) : Value(std::string(flag ? "True" : "False")) {}

    /// See FormatNumber; a text ignores the pattern.
    std::string ToString(std::string_view pattern = {}) const;

    friend bool operator==(const FormatArg&, const FormatArg&) = default;

private:
    std::variant<std::string, std::int64_t, float, double> Value;
};

/// A float counts as its first 7 significant digits and a double as its first 15, so 4.995f is a true half; halves
/// round away from zero. The patterns:
/// - none: the general form, "12.5", "3", "1E-05";
/// - "0" and "#" for required and optional digits, "." and "," for the point and grouping, and any text around them
///   ("0.##", "00", "#,0", "+0"); a "%" in that text multiplies by 100;
/// - "F2" (decimals), "N0" (decimals, grouped), "D3" (least digits).
std::string FormatNumber(const FormatArg& number, std::string_view pattern = {});

/// Replaces each "{index[,width][:pattern]}". Throws FormatError.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

/// For a format from a file, before it is used: throws the FormatError that FormatList would throw whatever it was
/// given, for a stray brace or a placeholder of no sound form.
void CheckPlaceholders(std::string_view format);
/// The same where the format is filled with `numbers` numbers: a placeholder beyond them, or an unknown number
/// pattern, is refused too.
void CheckFormat(std::string_view format, std::size_t numbers);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

} // namespace Qel
