/*
 * Turns a Json value into text, compact or indented. Write and WriteIndented each make a Writer
 * for a single run, which walks the value recursively and appends to one string. Arrays and
 * objects share WriteList, where the type of the entry picks the WriteValue overload. The nesting
 * depth is kept along the way for the indentation.
 */
#include "foundation/json.h"

#include "foundation/string_utility.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Qel {
namespace {

constexpr std::size_t IndentWidth = 2;

class Writer {
public:
    explicit Writer(bool indented) : Indented(indented) {}

    std::string Run(const Json& value)
    {
        WriteValue(value);
        // A member is not moved on return by itself. The text is gone afterwards, so a Writer
        // serves one run.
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
        // Lowered before the break, so that the closing bracket lines up with the line that opened
        // the list. An empty list gets no break and stays [] or {}.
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
            // JSON has no number for these, so they are written as quoted texts.
            WriteText(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
            return;
        }
        std::string text = fmt::format("{:.{}G}", value, fewDigits);
        Real readBack = 0;
        // Reads back as the same type, so a float is compared at float precision. 16777216 in 7
        // digits is 1.677722E+07, which reads back as 16777220, so it is written again in 9
        // digits.
        std::from_chars(text.data(), text.data() + text.size(), readBack);
        if (readBack != value) {
            text = fmt::format("{:.{}G}", value, allDigits);
        }
        Out += text;
        // Marks a whole number as real: 5 becomes 5.0, which Parse reads as a double and not as an
        // integer.
        if (text.find_first_of(".E") == std::string::npos) {
            Out += ".0";
        }
    }

    void WriteText(std::string_view text)
    {
        // The two texts pair up by index: a line break is at 4 in the first, and n is at 4 in the
        // second.
        constexpr std::string_view Special = "\"\\\b\f\n\r\t";
        constexpr std::string_view Escapes = "\"\\bfnrt";
        Out += '"';
        // Going by code points replaces stray bytes, one of which would make the whole record unreadable.
        for (std::size_t offset = 0; offset < text.size();) {
            // Looked up before Next, which moves the offset on. The bytes of a longer UTF-8
            // character match none of these.
            const std::size_t special = Special.find(text[offset]);
            const char32_t point = Utf8::Next(text, offset);
            if (special != std::string_view::npos) {
                Out += {'\\', Escapes[special]};
            } else if (point < ' ') {
                Out += fmt::format("\\u{:04x}", static_cast<int>(point));
            } else {
                Utf8::Append(Out, point);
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
