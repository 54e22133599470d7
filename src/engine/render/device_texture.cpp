/*
 * Makes SDL textures and fills them with pixels. Make creates them all, with the same format,
 * blending and smoothing, and hands them over in a pointer that destroys them. A whole Texture is
 * then sent by UpdateRows, and a box of a Bitmap by UploadInto; both also refill a texture that
 * already exists.
 */
#include "engine/render/device_texture.h"

#include "engine/render/driver_call.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Qel {
namespace {

// The colours already hold their alpha, so the source is added as it is and only what lies beneath
// is dimmed. White at half alpha is stored as 0.5, and over 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6.
SDL_BlendMode PremultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

DeviceTexture Make(SDL_Renderer* device, SDL_TextureAccess access, int width, int height)
{
    const DriverCall call;
    DeviceTexture texture(SDL_CreateTexture(device, SDL_PIXELFORMAT_ARGB8888, access, width, height));
    if (!texture) {
        throw std::runtime_error(fmt::format("No texture of {} x {} pixels: {}", width, height, SDL_GetError()));
    }
    SDL_SetTextureBlendMode(texture.get(), PremultipliedBlend());
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

} // namespace

void DeviceTextureDeleter::operator()(SDL_Texture* texture) const
{
    const DriverCall call;
    SDL_DestroyTexture(texture);
}

DeviceTexture Upload(SDL_Renderer* device, const Texture& texture)
{
    DeviceTexture copy = Make(device, SDL_TEXTUREACCESS_STATIC, texture.GetWidth(), texture.GetHeight());
    UpdateRows(copy.get(), texture, {0, texture.GetHeight()});
    return copy;
}

DeviceTexture Upload(SDL_Renderer* device, const Bitmap& bitmap, int left, int top, int width, int height)
{
    DeviceTexture texture = Make(device, SDL_TEXTUREACCESS_STATIC, width, height);
    UploadInto(texture.get(), bitmap, left, top, width, height);
    return texture;
}

void UploadInto(SDL_Texture* texture, const Bitmap& bitmap, int left, int top, int width, int height)
{
    const glm::ivec2 size = SizeOf(texture);
    // Only the texture's size is checked; the box has to lie within the bitmap, which is up to the
    // caller.
    if (width > size.x || height > size.y) {
        throw std::logic_error(
            fmt::format("{} x {} pixels do not fit a texture of {} x {}", width, height, size.x, size.y));
    }
    const DriverCall call;
    const SDL_Rect box{0, 0, width, height};
    // The pitch is that of the whole bitmap, so each row of the box starts one bitmap row further
    // on. In a bitmap 10 pixels wide, a box from left 3 and top 2 starts at pixel 23.
    SDL_UpdateTexture(texture, &box, &bitmap.Pixels[static_cast<std::size_t>(top) * bitmap.Width + left],
                      bitmap.Width * 4);
    // As long as the texture's longer side, so that it serves both the column and the row.
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(std::max(size.x, size.y)), 0);
    if (width < size.x) {
        // One pixel longer than the box, to take in the corner. For 30 x 20 pixels in a texture of
        // 64 x 64, the column at x 30 is 21 high and the row at y 20 is 31 wide.
        const SDL_Rect column{width, 0, 1, std::min(height + 1, size.y)};
        SDL_UpdateTexture(texture, &column, clear.data(), 4);
    }
    if (height < size.y) {
        const SDL_Rect row{0, height, std::min(width + 1, size.x), 1};
        SDL_UpdateTexture(texture, &row, clear.data(), size.x * 4);
    }
}

glm::ivec2 SizeOf(SDL_Texture* texture)
{
    // Starts at zero, so that a failed query gives an empty size, into which UploadInto fits no
    // pixels.
    glm::ivec2 size(0);
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

void UpdateRows(SDL_Texture* copy, const Texture& texture, RowSpan rows)
{
    constexpr int BandRows = 64;
    std::vector<std::uint32_t> band;
    const DriverCall call;
    // Bottom is exclusive: rows 10 to 150 go as 10 to 74, 74 to 138 and 138 to 150. An empty span
    // sends nothing.
    for (int top = rows.Top; top < rows.Bottom; top += BandRows) {
        const RowSpan these{top, std::min(top + BandRows, rows.Bottom)};
        const SDL_Rect area{0, these.Top, texture.GetWidth(), these.Bottom - these.Top};
        SDL_UpdateTexture(copy, &area, texture.ReadRows(these, band), texture.GetWidth() * 4);
    }
}

DeviceTexture MakeRenderTarget(SDL_Renderer* device, int width, int height)
{
    return Make(device, SDL_TEXTUREACCESS_TARGET, width, height);
}

bool UsePremultipliedAlpha(SDL_Renderer* device)
{
    return SDL_SetRenderDrawBlendMode(device, PremultipliedBlend()) == 0;
}

} // namespace Qel
