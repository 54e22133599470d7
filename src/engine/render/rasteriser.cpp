#include "engine/render/rasteriser.h"

#include "engine/assets/content.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

/// Every graphics device takes textures of this size.
constexpr float LongestSide = 4096;
constexpr unsigned MostWorkers = 4;

void DrawSvg(const Sprite& sprite, Bitmap& bitmap)
{
    const std::string& svg = sprite.GetSvg();
    GError* error = nullptr;
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error)) {
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.Width, bitmap.Height, bitmap.Width * 4);
        cairo_t* cairo = cairo_create(surface);
        // Stretched to whole pixels, so that art which reaches its edge leaves no seam.
        const Vec2 size = sprite.GetSize();
        cairo_scale(cairo, static_cast<double>(bitmap.Width) / size.x, static_cast<double>(bitmap.Height) / size.y);
        const RsvgRectangle viewport{0, 0, size.x, size.y};
        rsvg_handle_render_document(handle, cairo, &viewport, &error);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    if (error) {
        const std::string message =
            fmt::format("The sprite {} cannot be drawn: {}", sprite.GetAddress(), error->message);
        g_error_free(error);
        throw AssetError(message);
    }
}

void ApplyEffect(Bitmap& bitmap, SpriteEffect effect)
{
    if (effect == SpriteEffect::None) {
        return;
    }
    for (std::uint32_t& pixel : bitmap.Pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (effect == SpriteEffect::Silhouette) {
            // Shadows and glows are less than half opaque, and no part of the shape.
            pixel = (alpha > 0x7F ? 2 * alpha - 0xFF : 0) * 0x01010101;
            continue;
        }
        // How bright red, green and blue look, in 256ths.
        const std::uint32_t brightness =
            (77 * (pixel >> 16 & 0xFF) + 150 * (pixel >> 8 & 0xFF) + 29 * (pixel & 0xFF)) >> 8;
        pixel = alpha << 24 | brightness * 0x010101;
    }
}

} // namespace

Bitmap Rasterise(const Sprite& sprite, float scale, SpriteEffect effect)
{
    const Vec2 size = sprite.GetSize();
    const Vec2 pixels = glm::max(glm::round(size * std::min(scale, LongestSide / std::max(size.x, size.y))), 1.0f);
    Bitmap bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    DrawSvg(sprite, bitmap);
    ApplyEffect(bitmap, effect);
    return bitmap;
}

Rasteriser::Rasteriser()
{
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostWorkers);
    for (unsigned i = 0; i < count; ++i) {
        Workers.emplace_back(&Rasteriser::Work, this);
    }
}

Rasteriser::~Rasteriser()
{
    {
        const std::lock_guard lock(Mutex);
        Stopping = true;
    }
    HasWork.notify_all();
    for (std::thread& worker : Workers) {
        worker.join();
    }
}

std::future<Bitmap> Rasteriser::Request(Sprite sprite, float scale, SpriteEffect effect)
{
    const std::lock_guard lock(Mutex);
    Jobs.emplace_back([=] { return Rasterise(sprite, scale, effect); });
    HasWork.notify_one();
    return Jobs.back().get_future();
}

void Rasteriser::Work()
{
    while (true) {
        std::unique_lock lock(Mutex);
        HasWork.wait(lock, [this] { return Stopping || !Jobs.empty(); });
        if (Stopping) {
            return;
        }
        auto job = std::move(Jobs.front());
        Jobs.pop_front();
        lock.unlock();
        job();
    }
}

} // namespace Qel
