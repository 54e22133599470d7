// A texture on the graphics device. Only the renderer and its caches use it.
#pragma once

#include "engine/render/texture.h"
#include "foundation/geometry.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace Qel {

struct DeviceTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

using DeviceTexture = std::unique_ptr<SDL_Texture, DeviceTextureDeleter>;

/// Both throw when the device refuses.
DeviceTexture Upload(SDL_Renderer* device, const Texture& texture);
/// Only the box of the bitmap, `width` by `height` pixels from `left` and `top`.
DeviceTexture Upload(SDL_Renderer* device, const Bitmap& bitmap, int left, int top, int width, int height);
/// Puts the box of the bitmap into the top left of a texture made by Upload that is at least as large, and clears the
/// column and the row of the texture beyond it, which the filtering at its edge reads.
void UploadInto(SDL_Texture* texture, const Bitmap& bitmap, int left, int top, int width, int height);
/// Its width and height in pixels.
glm::ivec2 SizeOf(SDL_Texture* texture);
DeviceTexture MakeRenderTarget(SDL_Renderer* device, int width, int height);
/// Sends these rows of the texture again to its copy on the device, a band at a time: a texture of coverage is never
/// made whole at four bytes a pixel.
void UpdateRows(SDL_Texture* copy, const Texture& texture, RowSpan rows);

/// Sets the blending of untextured triangles; false when the device cannot blend premultiplied colours.
bool UsePremultipliedAlpha(SDL_Renderer* device);

} // namespace Qel
