#include "engine/text/glyph_atlas.h"

#include "engine/text/font.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

constexpr int PageSize = 1024;
/// A clear border that is drawn with each character, so that its edges stay smooth when it is scaled or turned.
constexpr int Border = 1;
/// A character may go on a shelf taller than itself by at most its own height divided by this.
constexpr int WastedOfAShelf = 4;

/// The coverage at a pixel when the bitmap is dragged `drop` rows down.
std::uint8_t SmearedCoverage(const GlyphBitmap& bitmap, int x, int y, int drop)
{
    std::uint8_t coverage = 0;
    for (int row = std::max(0, y - drop); row <= std::min(y, bitmap.Height - 1); ++row) {
        coverage = std::max(coverage, bitmap.Coverage[row * bitmap.Width + x]);
    }
    return coverage;
}

/// Below this, in pixels, characters are rasterised at the nearest whole pixel, and so stretched by at most half a
/// pixel across the em when drawn.
constexpr float WholePixelsBelow = 24;
/// Above it, each size rasterised is this much larger than the one before: a step that scaling hides.
constexpr float SizeStep = 1.04f;

} // namespace

GlyphAtlas& GlyphAtlas::Instance()
{
    return Singleton<GlyphAtlas>();
}

float GlyphAtlas::RasterSize(float size)
{
    if (size < WholePixelsBelow) {
        return std::max(1.0f, std::round(size));
    }
    const float steps = std::round(std::log(size / WholePixelsBelow) / std::log(SizeStep));
    return std::min(MaxSize, WholePixelsBelow * std::pow(SizeStep, steps));
}

AtlasGlyph GlyphAtlas::Get(const Request& request)
{
    if (const auto found = Known.find(request); found != Known.end()) {
        return found->second;
    }
    const float shift = static_cast<float>(request.Phase) / Phases;
    const AtlasGlyph glyph =
        Store(request.Face->Rasterise(request.Code, request.Size, request.Outline, shift), request.Drop);
    return Known[request] = glyph;
}

AtlasGlyph GlyphAtlas::Store(const GlyphBitmap& bitmap, int drop)
{
    const int width = bitmap.Width + 2 * Border;
    const int height = bitmap.Height + drop + 2 * Border;
    if (bitmap.Coverage.empty() || std::max(width, height) > PageSize) {
        return {};
    }
    Shelf& shelf = MakeRoom(width, height);

    Coverage& page = Page->EditCoverage({shelf.Top + Border, shelf.Top + Border + bitmap.Height + drop});
    for (int y = 0; y < bitmap.Height + drop; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            page.At(shelf.Right + Border + x, shelf.Top + Border + y) = SmearedCoverage(bitmap, x, y, drop);
        }
    }

    const Vec2 size(width, height);
    const Vec2 bottomLeft(bitmap.Left - Border, bitmap.Top + Border - height);
    const Vec2 uvMin = Vec2(shelf.Right, shelf.Top) / float{PageSize};
    const Vec2 uvMax = uvMin + size / float{PageSize};
    shelf.Right += width;
    return {Page, Rect::FromCorners(bottomLeft, bottomLeft + size), {uvMin.x, uvMin.y, uvMax.x, uvMax.y}};
}

GlyphAtlas::Shelf* GlyphAtlas::FindShelf(int width, int height, int mostWasted)
{
    Shelf* best = nullptr;
    for (Shelf& shelf : Shelves) {
        const bool fits =
            shelf.Height >= height && shelf.Height - height <= mostWasted && shelf.Right + width <= PageSize;
        if (fits && (!best || shelf.Height < best->Height)) {
            best = &shelf;
        }
    }
    return best;
}

GlyphAtlas::Shelf& GlyphAtlas::MakeRoom(int width, int height)
{
    if (Page) {
        // A shelf much taller than the character would waste the rest of its column; a new shelf is opened instead
        // while the page has room for one, and only then is any shelf that it fits taken.
        if (Shelf* shelf = FindShelf(width, height, height / WastedOfAShelf)) {
            return *shelf;
        }
        const int bottom = Shelves.empty() ? 0 : Shelves.back().Top + Shelves.back().Height;
        if (bottom + height <= PageSize) {
            return Shelves.emplace_back(bottom, height);
        }
        if (Shelf* shelf = FindShelf(width, height, PageSize)) {
            return *shelf;
        }
    }
    Page = std::make_shared<Texture>(Coverage(PageSize, PageSize));
    Known.clear();
    Shelves.clear();
    return Shelves.emplace_back(0, height);
}

} // namespace Qel
