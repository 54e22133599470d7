/*
 * Wraps the bitmap's own pixels in a Cairo surface, without a copy, and has Cairo write them as a
 * PNG.
 */
#include "engine/render/png.h"

#include <cairo.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Qel {

void WritePng(const Bitmap& picture, const std::filesystem::path& file)
{
    // A bare file name has an empty parent path; absolute gives it a real folder.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    // Cairo has no read-only surface; writing a file changes no pixel.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.Pixels.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, picture.Width,
                                                                   picture.Height, picture.Width * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Released before the status is examined, so that the throw does not leak the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), cairo_status_to_string(status)));
    }
}

} // namespace Qel
