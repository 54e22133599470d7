// A laid-out text as quads from the glyph atlas, ready to be drawn frame after frame.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

#include <string_view>
#include <vector>

namespace Qel {

class TextMesh {
public:
    /// `density` is the screen pixels for each unit of the layout at which the text will be sharpest.
    TextMesh(const StyledText& text, const TextLayout& layout, std::string_view material, float density);

    float GetDensity() const { return Density; }

    /// `toScreen` has its origin at the block's top left corner, with y up. Shows the first `count` characters;
    /// `greyed` draws every letter and picture in greys, the colours of the markup included.
    void Draw(DrawList& list, Transform toScreen, Color color, int count, bool greyed = false) const;

private:
    struct Piece {
        AtlasGlyph Glyph;
        int Character;
        Color Tint;
        bool TakesTextColor;
    };

    struct InlinePicture {
        Sprite Picture;
        int Character;
        Rect Box;
    };

    float Density;
    /// Pixels of the atlas for each unit of the layout.
    float RasterScale;
    /// All outlines come first, so that none covers a neighbouring letter.
    std::vector<Piece> Pieces;
    std::vector<InlinePicture> Pictures;
};

} // namespace Qel
