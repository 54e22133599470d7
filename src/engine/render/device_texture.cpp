#include "engine/render/device_texture.h"

#include "engine/render/driver_call.h"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Qel {
namespace {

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

DeviceTexture Upload(SDL_Renderer* device, const Bitmap& bitmap)
{
    return Upload(device, bitmap, 0, 0, bitmap.Width, bitmap.Height);
}

DeviceTexture Upload(SDL_Renderer* device, const Bitmap& bitmap, int left, int top, int width, int height)
{
    DeviceTexture texture = Make(device, SDL_TEXTUREACCESS_STATIC, width, height);
    const DriverCall call;
    SDL_UpdateTexture(texture.get(), nullptr, &bitmap.Pixels[static_cast<std::size_t>(top) * bitmap.Width + left],
                      bitmap.Width * 4);
    return texture;
}

void UpdateRows(SDL_Texture* texture, const Bitmap& bitmap, RowSpan rows)
{
    if (rows.Bottom <= rows.Top) {
        return;
    }
    const SDL_Rect area{0, rows.Top, bitmap.Width, rows.Bottom - rows.Top};
    const DriverCall call;
    SDL_UpdateTexture(texture, &area, &bitmap.Pixels[static_cast<std::size_t>(rows.Top) * bitmap.Width],
                      bitmap.Width * 4);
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
