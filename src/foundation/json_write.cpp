#include "foundation/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Qel {
namespace {

constexpr std::size_t IndentWidth = 2;
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

/// The length of the well-formed UTF-8 sequence of several bytes that `text` starts with, or 0.
std::size_t SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (text[i] & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return overlong || surrogate || point > 0x10FFFF ? 0 : length;
}

class Writer {
public:
    explicit Writer(bool indented) : Indented(indented) {}

    std::string Run(const Json& value)
    {
        WriteValue(value);
        return std::move(Out);
    }

private:
    void WriteValue(const Json& value)
    {
        switch (value.GetKind()) {
        case Json::Kind::Null:
            Out += "null";
            break;
        case Json::Kind::Bool:
            Out += value.AsBool() ? "true" : "false";
            break;
        case Json::Kind::Integer:
            Out += std::to_string(value.AsInt64());
            break;
        case Json::Kind::Float:
            WriteReal(value.AsFloat(), 7, 9);
            break;
        case Json::Kind::Double:
            WriteReal(value.AsDouble(), 15, 17);
            break;
        case Json::Kind::String:
            WriteText(value.AsString());
            break;
        case Json::Kind::Array:
            WriteList('[', value.Items(), ']');
            break;
        case Json::Kind::Object:
            WriteList('{', value.Members(), '}');
            break;
        }
    }

    void WriteValue(const JsonMember& member)
    {
        WriteText(member.Name);
        Out += Indented ? ": " : ":";
        WriteValue(member.Value);
    }

    template <class Entry>
    void WriteList(char open, const std::vector<Entry>& entries, char close)
    {
        Out += open;
        ++Depth;
        for (const Entry& entry : entries) {
            if (&entry != entries.data()) {
                Out += ',';
            }
            BreakLine();
            WriteValue(entry);
        }
        --Depth;
        if (!entries.empty()) {
            BreakLine();
        }
        Out += close;
    }

    /// The short form where it reads back to the same value, else the long one, which always does.
    template <class Real>
    void WriteReal(Real value, int fewDigits, int allDigits)
    {
        if (!std::isfinite(value)) {
            WriteText(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
            return;
        }
        std::string text = fmt::format("{:.{}G}", value, fewDigits);
        Real readBack = 0;
        std::from_chars(text.data(), text.data() + text.size(), readBack);
        if (readBack != value) {
            text = fmt::format("{:.{}G}", value, allDigits);
        }
        Out += text;
        if (text.find_first_of(".E") == std::string::npos) {
            Out += ".0";
        }
    }

    void WriteText(std::string_view text)
    {
        constexpr std::string_view Special = "\"\\\b\f\n\r\t";
        constexpr std::string_view Escapes = "\"\\bfnrt";
        Out += '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (const std::size_t special = Special.find(text[i]); special != std::string_view::npos) {
                Out += {'\\', Escapes[special]};
            } else if (byte < ' ') {
                Out += fmt::format("\\u{:04x}", byte);
            } else if (byte < 0x80) {
                Out += text[i];
            } else if (const std::size_t length = SequenceLength(text.substr(i))) {
                Out += text.substr(i, length);
                i += length - 1;
            } else {
                // One stray byte would make the whole record unreadable.
                Out += ReplacementCharacter;
            }
        }
        Out += '"';
    }

    void BreakLine()
    {
        if (Indented) {
            Out += '\n';
            Out.append(Depth * IndentWidth, ' ');
        }
    }

    bool Indented;
    std::size_t Depth = 0;
    std::string Out;
};

} // namespace

std::string Json::Write() const
{
    return Writer(false).Run(*this);
}

std::string Json::WriteIndented() const
{
    return Writer(true).Run(*this);
}

} // namespace Qel
