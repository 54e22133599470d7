// Breaks a text into lines and places its characters. Positions run right and down from the block's top left corner.
#pragma once

#include "engine/text/markup.h"
#include "foundation/geometry.h"

#include <limits>
#include <vector>

namespace Qel {

class Font;

struct TextFormat {
    Font* Regular = nullptr;
    Font* Bold = nullptr; ///< Also stands in for characters that the regular font lacks.
    float Size = 0;
    bool Wrap = false;
    float Alignment = 0; ///< Of the lines within the block: 0 left, 0.5 centre, 1 right.
};

struct TextLayout {
    static constexpr float LineHeight = 1.2f;     ///< In ems. Capitals are centred in it, whatever the font.
    static constexpr float PictureAdvance = 1.3f; ///< In ems. A picture is as high as the line.
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    struct Glyph {
        Font* Face;
        Vec2 Pen; ///< On the baseline.
        float Advance;
        int Line;
    };

    std::vector<Glyph> Glyphs; ///< One for each character, blanks included.
    Vec2 Size{0, 0};
    float FontSize = 0;
    int LineCount = 0;
    bool SplitsWord = false; ///< A word was wider than a whole line.

    bool FitsIn(Vec2 box) const;

    /// The index of the character at `point`, or -1.
    int FindCharacter(Vec2 point) const;
};

TextLayout LayOutText(const StyledText& text, const TextFormat& format, float width = TextLayout::Unlimited);

/// Lays out at the largest size, from the format's down to `minSize`, that fits the box with its words whole.
TextLayout FitText(const StyledText& text, TextFormat format, Vec2 box, float minSize);

/// True for characters that leave no ink and at which a line may break.
bool IsBlank(char32_t code);

} // namespace Qel
