// Reads rich text: <b>, <color=#RRGGBB[AA]>, <material="name">, <link="id">, <br> and <sprite="address">.
#pragma once

#include "foundation/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// What the open tags ask of a run of characters.
struct TextSpan {
    bool Bold = false;
    std::optional<Color> Tint;
    std::string Material;
    std::string Link;
    /// A sprite's address: the span's one character is that picture.
    std::string Picture;
};

/// A text without its tags. Every character names the span it lies in.
struct StyledText {
    struct Character {
        char32_t Code;
        int Span;
    };

    std::vector<Character> Characters;
    std::vector<TextSpan> Spans{1};

    std::string ToPlainText() const;
};

/// Tags nest and may stay open. Anything that is not a well-formed known tag is ordinary text.
StyledText ParseMarkup(std::string_view text);

/// Takes every character literally: for text that other people wrote.
StyledText ParsePlainText(std::string_view text);

} // namespace Qel
