// Keeps pictures of characters on shared textures, at the very size at which they are shown.
#pragma once

#include "engine/render/draw_list.h"

#include <map>
#include <memory>

namespace Qel {

class Font;
struct GlyphBitmap;

/// White, so that the tint becomes its colour.
struct AtlasGlyph {
    std::shared_ptr<const Texture> Page;
    /// In pixels, right and up from the pen on the baseline. Empty when the character leaves no ink.
    Rect Box;
    UvRect Uv;
};

/// When its page is full it starts afresh on a new one. The old page lives for as long as a text still shows it.
class GlyphAtlas {
public:
    /// Characters are drawn for this many positions between two pixels, which keeps small text evenly spaced.
    static constexpr int Phases = 3;
    /// In pixels. Anything larger is to be drawn magnified.
    static constexpr float MaxSize = 256;

    struct Request {
        Font* Face;
        char32_t Code;
        float Size;
        int Phase = 0;
        /// In pixels: asks for the outline that goes behind the character.
        float Outline = 0;
        int Drop = 0;

        auto operator<=>(const Request&) const = default;
    };

    static GlyphAtlas& Instance();

    AtlasGlyph Get(const Request& request);

private:
    AtlasGlyph Store(const GlyphBitmap& bitmap, int drop);
    void MakeRoom(int width, int height);

    std::map<Request, AtlasGlyph> Known;
    std::shared_ptr<Texture> Page;
    int ShelfX = 0;
    int ShelfY = 0;
    int ShelfHeight = 0;
};

} // namespace Qel
