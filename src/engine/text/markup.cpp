/*
 * Turns tagged text into characters that each hold the index of a span. The reader walks the text
 * once, keeping a bold depth and a stack each for colours, materials and links. After a tag
 * changes these it pushes a new span, and the characters that follow take the last span's index.
 * For a plain letter and then a bold one, the first is in span 0, the second in span 1, and the
 * closing tag adds span 2.
 */
#include "engine/text/markup.h"

#include "foundation/string_utility.h"

#include <algorithm>

namespace Qel {
namespace {

std::string_view Unquote(std::string_view text)
{
    // At least two characters, so that a lone quote is not taken for both ends.
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return quoted ? text.substr(1, text.size() - 2) : text;
}

class MarkupReader {
public:
    StyledText Read(std::u32string_view text)
    {
        while (!text.empty()) {
            // A second opening bracket before the closing one makes the first ordinary text, so a
            // stray bracket does not swallow the tag after it. When a tag is refused, only its
            // bracket is appended here and the rest is read again.
            const size_t tagEnd = text.front() == '<' ? text.find_first_of(U"<>", 1) : text.npos;
            if (tagEnd != text.npos && text[tagEnd] == '>' && ApplyTag(Utf8::Encode(text.substr(1, tagEnd - 1)))) {
                text.remove_prefix(tagEnd + 1);
            } else {
                Append(text.front());
                text.remove_prefix(1);
            }
        }
        return std::move(Result);
    }

private:
    void Append(char32_t code) { Result.Characters.push_back({code, static_cast<int>(Result.Spans.size()) - 1}); }

    void AppendPicture(std::string_view address)
    {
        constexpr char32_t ObjectReplacement = 0xFFFC;
        // A copy, because push_back may move the spans. It is pushed again after the picture, so
        // that the following text gets its style back.
        const TextSpan around = Result.Spans.back();
        Result.Spans.push_back({.Picture = std::string(address)});
        Append(ObjectReplacement);
        Result.Spans.push_back(around);
    }

    bool ApplyTag(std::string_view tag)
    {
        if (tag == "br") {
            Append('\n');
            return true;
        }
        if (constexpr std::string_view opening = "sprite="; tag.starts_with(opening)) {
            AppendPicture(Unquote(tag.substr(opening.size())));
            return true;
        }
        if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag))) {
            return false;
        }
        Result.Spans.push_back({.Bold = BoldDepth > 0,
                                .Tint = Colors.empty() ? std::nullopt : std::optional(Colors.back()),
                                .Material = Materials.empty() ? "" : Materials.back(),
                                .Link = Links.empty() ? "" : Links.back()});
        return true;
    }

    bool Open(std::string_view tag)
    {
        if (tag == "b") {
            ++BoldDepth;
            return true;
        }
        const size_t equals = tag.find('=');
        if (equals == tag.npos) {
            return false;
        }
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquote(tag.substr(equals + 1));
        if (name == "material") {
            Materials.emplace_back(value);
        } else if (name == "link") {
            // A colour that does not parse is refused, so its tag stays visible as text.
            Links.emplace_back(value);
        } else if (const auto color = Color::Parse(value); color && name == "color") {
            Colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    bool Close(std::string_view name)
    {
        const auto pop = [](auto& stack) {
            // A closing tag without an opening one is still accepted and dropped from the text,
            // but leaves the style unchanged.
            if (!stack.empty()) {
                stack.pop_back();
            }
        };
        if (name == "b") {
            BoldDepth = std::max(0, BoldDepth - 1);
        } else if (name == "color") {
            pop(Colors);
        } else if (name == "material") {
            pop(Materials);
        } else if (name == "link") {
            pop(Links);
        } else {
            return false;
        }
        return true;
    }

    StyledText Result;
    // Counts nesting, so the inner of two closing tags leaves the text bold.
    int BoldDepth = 0;
    std::vector<Color> Colors;
    std::vector<std::string> Materials;
    std::vector<std::string> Links;
};

} // namespace

std::string StyledText::ToPlainText() const
{
    std::u32string codePoints;
    for (const Character& character : Characters) {
        if (Spans[character.Span].Picture.empty()) {
            codePoints += character.Code;
        }
    }
    return Utf8::Encode(codePoints);
}

StyledText ParseMarkup(std::string_view text)
{
    return MarkupReader().Read(Utf8::Decode(text));
}

StyledText ParsePlainText(std::string_view text)
{
    StyledText result;
    for (const char32_t code : Utf8::Decode(text)) {
        // Spans starts out with one default span, at index 0.
        result.Characters.push_back({code, 0});
    }
    return result;
}

} // namespace Qel
