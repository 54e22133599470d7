// Keeps pictures of characters on shared textures, at a few sizes near those at which they are shown.
#pragma once

#include "engine/render/draw_list.h"

#include <map>
#include <memory>
#include <vector>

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

/// Characters are packed on shelves, rows of a page each about as tall as what it holds. When its page is full it
/// starts afresh on a new one. The old page lives for as long as a text still shows it.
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

    /// The size, in pixels, at which to rasterise characters that are shown `size` pixels to the em: whole pixels
    /// for small text, a few per cent apart above that, so that text which is fitted, scaled or grown in steps draws
    /// from a few sets of characters rather than a new set at each size. The quads are scaled to make up the rest.
    static float RasterSize(float size);

    AtlasGlyph Get(const Request& request);

private:
    struct Shelf {
        int Top;
        int Height;
        /// Where the next character goes.
        int Right = 0;
    };

    AtlasGlyph Store(const GlyphBitmap& bitmap, int drop);
    /// The shelf with room for a character so large, on the current page or a new one.
    Shelf& MakeRoom(int width, int height);
    Shelf* FindShelf(int width, int height, int mostWasted);

    std::map<Request, AtlasGlyph> Known;
    std::shared_ptr<Texture> Page;
    std::vector<Shelf> Shelves;
};

} // namespace Qel
