/*
 * Places a text in two passes: its characters are first set along one endless line, which is then
 * cut greedily into lines whose glyphs move to their own left edge and baseline. Glyph i belongs
 * to character i throughout, blanks included, so one index serves both arrays. Fitting repeats the
 * whole layout at smaller sizes until the box holds it.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"

#include <algorithm>

namespace Qel {
namespace {

/// A box made to a text's measure must hold it, whatever rounding happened on the way.
constexpr float Slack = 0.1f;
constexpr float ShrinkStep = 1;

/// Chooses the fonts and sets every character on one endless line.
std::vector<TextLayout::Glyph> SetInOneLine(const StyledText& text, const TextFormat& format)
{
    std::vector<TextLayout::Glyph> glyphs;
    glyphs.reserve(text.Characters.size());
    float pen = 0;
    char32_t previous = 0;
    for (const auto& character : text.Characters) {
        // Line feeds and other blanks are measured as a space, so a font needs no glyphs for them.
        const char32_t code = IsBlank(character.Code) ? U' ' : character.Code;
        Font* face = text.Spans[character.Span].Bold || !format.Regular->Has(code) ? format.Bold : format.Regular;
        // Kerning belongs to a pair within one font, so a change of face adds none.
        if (!glyphs.empty() && glyphs.back().Face == face) {
            pen += face->GetKerning(previous, code) * format.Size;
        }
        const bool isPicture = !text.Spans[character.Span].Picture.empty();
        const float advance = isPicture ? TextLayout::PictureAdvance : face->GetAdvance(code);
        glyphs.push_back({face, {pen, 0}, advance * format.Size, 0});
        pen += glyphs.back().Advance;
        previous = code;
    }
    return glyphs;
}

struct Line {
    size_t Begin;
    size_t End;
    float Width; ///< Without trailing blanks.
};

// Pens still run along the endless line, so widths are taken from the glyph at `begin`. At least
// one character is taken even if it is too wide, or the caller's loop would never advance. With
// advances of 3 and a width of 10, the "c" of "ab cd" would end at 12, so the line goes back to
// the break after the blank and keeps a width of 6.
Line TakeLine(const StyledText& text, TextLayout& layout, size_t begin, float maxWidth)
{
    Line line{begin, begin, 0};
    std::optional<Line> lastBreak;
    while (line.End < layout.Glyphs.size()) {
        const char32_t code = text.Characters[line.End].Code;
        if (!IsBlank(code)) {
            const TextLayout::Glyph& glyph = layout.Glyphs[line.End];
            const float width = glyph.Pen.x + glyph.Advance - layout.Glyphs[begin].Pen.x;
            if (width > maxWidth + Slack && line.End > begin) {
                layout.SplitsWord |= !lastBreak;
                return lastBreak.value_or(line);
            }
            // Only inked characters set the width or overflow it, so blanks may hang over the
            // edge.
            line.Width = width;
        }
        ++line.End;
        if (code == '\n') {
            break;
        }
        if (IsBlank(code)) {
            lastBreak = line;
        }
    }
    return line;
}

} // namespace

bool IsBlank(char32_t code)
{
    return code <= ' ';
}

bool TextLayout::FitsIn(Vec2 box) const
{
    // An empty text still has the height of a line, which must not keep it from fitting.
    return Glyphs.empty() || (Size.x <= box.x + Slack && Size.y <= box.y + Slack);
}

int TextLayout::FindCharacter(Vec2 point) const
{
    const float line = std::floor(point.y / (FontSize * LineHeight));
    const auto found = std::ranges::find_if(Glyphs, [&](const Glyph& glyph) {
        return static_cast<float>(glyph.Line) == line && point.x >= glyph.Pen.x &&
               point.x < glyph.Pen.x + glyph.Advance;
    });
    return found == Glyphs.end() ? -1 : static_cast<int>(found - Glyphs.begin());
}

TextLayout LayOutText(const StyledText& text, const TextFormat& format, float width)
{
    TextLayout layout{.Glyphs = SetInOneLine(text, format), .FontSize = format.Size};
    std::vector<Line> lines;
    for (size_t begin = 0; begin < layout.Glyphs.size(); begin = lines.back().End) {
        lines.push_back(TakeLine(text, layout, begin, format.Wrap ? width : TextLayout::Unlimited));
        layout.Size.x = std::max(layout.Size.x, lines.back().Width);
    }

    const float lineHeight = format.Size * TextLayout::LineHeight;
    // At size 10 with capitals 0.7 high, the line is 12 high and the baseline lies at 9.5, which
    // leaves 2.5 above and below the capitals.
    float baseline = (lineHeight + format.Regular->GetCapHeight() * format.Size) / 2;
    for (const Line& line : lines) {
        // Takes away where the line began on the endless line, then adds its part of the spare
        // width: 20 for a centred line of 60 in a block of 100.
        const float shift = (layout.Size.x - line.Width) * format.Alignment - layout.Glyphs[line.Begin].Pen.x;
        for (size_t i = line.Begin; i < line.End; ++i) {
            layout.Glyphs[i].Pen += Vec2(shift, baseline);
            layout.Glyphs[i].Line = layout.LineCount;
        }
        baseline += lineHeight;
        ++layout.LineCount;
    }
    // An empty text keeps the height of a line, so that nothing jumps when it is filled in.
    layout.Size.y = lineHeight * static_cast<float>(std::max(1, layout.LineCount));
    return layout;
}

TextLayout FitText(const StyledText& text, TextFormat format, Vec2 box, float minSize)
{
    while (true) {
        TextLayout layout = LayOutText(text, format, box.x);
        if ((layout.FitsIn(box) && !layout.SplitsWord) || format.Size <= minSize) {
            return layout;
        }
        // The last step lands exactly on `minSize`, whose layout is returned even if it overflows
        // or splits a word: from 20 down to 18.5, the sizes tried are 20, 19 and 18.5.
        format.Size = std::max(minSize, format.Size - ShrinkStep);
    }
}

} // namespace Qel
