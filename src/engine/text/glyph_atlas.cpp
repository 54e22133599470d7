#include "engine/text/glyph_atlas.h"

#include "engine/text/font.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace Qel {
namespace {

constexpr int PageSize = 1024;
/// A clear border that is drawn with each character, so that its edges stay smooth when it is scaled or turned.
constexpr int Border = 1;

/// The coverage at a pixel when the bitmap is dragged `drop` rows down.
std::uint32_t SmearedCoverage(const GlyphBitmap& bitmap, int x, int y, int drop)
{
    std::uint8_t coverage = 0;
    for (int row = std::max(0, y - drop); row <= std::min(y, bitmap.Height - 1); ++row) {
        coverage = std::max(coverage, bitmap.Coverage[row * bitmap.Width + x]);
    }
    return coverage;
}

} // namespace

GlyphAtlas& GlyphAtlas::Instance()
{
    return Singleton<GlyphAtlas>();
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
    MakeRoom(width, height);

    constexpr std::uint32_t EveryChannel = 0x01010101;
    Bitmap& pixels = Page->EditPixels({ShelfY + Border, ShelfY + Border + bitmap.Height + drop});
    for (int y = 0; y < bitmap.Height + drop; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            pixels.At(ShelfX + Border + x, ShelfY + Border + y) = SmearedCoverage(bitmap, x, y, drop) * EveryChannel;
        }
    }

    const Vec2 size(width, height);
    const Vec2 bottomLeft(bitmap.Left - Border, bitmap.Top + Border - height);
    const Vec2 uvMin = Vec2(ShelfX, ShelfY) / float{PageSize};
    const Vec2 uvMax = uvMin + size / float{PageSize};
    ShelfX += width;
    ShelfHeight = std::max(ShelfHeight, height);
    return {Page, Rect::FromCorners(bottomLeft, bottomLeft + size), {uvMin.x, uvMin.y, uvMax.x, uvMax.y}};
}

void GlyphAtlas::MakeRoom(int width, int height)
{
    if (ShelfX + width > PageSize) {
        ShelfY += std::exchange(ShelfHeight, 0);
        ShelfX = 0;
    }
    if (!Page || ShelfY + height > PageSize) {
        Page = std::make_shared<Texture>(Bitmap(PageSize, PageSize));
        Known.clear();
        ShelfX = ShelfY = ShelfHeight = 0;
    }
}

} // namespace Qel
