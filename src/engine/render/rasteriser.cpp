#include "engine/render/rasteriser.h"

#include "engine/assets/content.h"
#include "foundation/process_memory.h"
#include "foundation/string_utility.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Qel {
namespace {

constexpr unsigned MostWorkers = 4;
/// A picture in the making holds its pixels, its parsed drawing and the layers that its blending needs. Several large
/// ones at once, as when the base comes in under the loading screen, would hold tens of megabytes more for a moment:
/// a worker starts the next large picture only while those in the making come to no more pixels than a full-HD screen,
/// or when none is in the making. A small one, such as a button's icon, starts beside them: on a busy machine a part of
/// the ground takes seconds, and what is queued behind it would wait that long, the window keeping the frame before.
constexpr std::size_t MostPixelsAtOnce = 1920 * 1080;
/// The parsed drawing of a picture takes some twenty times its text. The allocator keeps what a large one frees in the
/// worker's own heap, where it would stay in memory beside the next pictures, so it is handed back as soon as the
/// picture is made: the ground of the base alone parses into nearly 9 MiB.
constexpr std::size_t LargeDrawingBytes = 64 << 10;
constexpr std::size_t LargePixels = MostPixelsAtOnce / 4;

/// Throws AssetError for the error that the library gave, if any, and lets it go.
void ThrowIfFailed(const Sprite& sprite, GError* error)
{
    if (error) {
        const std::string message =
            fmt::format("The sprite {} cannot be drawn: {}", sprite.GetAddress(), TrimView(error->message));
        g_error_free(error);
        throw AssetError(message);
    }
}

struct HandleRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

/// The sprite's drawing, parsed.
std::unique_ptr<RsvgHandle, HandleRelease> Parse(const Sprite& sprite)
{
    const std::string& svg = sprite.GetSvg();
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleRelease> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    ThrowIfFailed(sprite, error);
    return handle;
}

void DrawSvg(const Sprite& sprite, const PixelBox& whole, const PixelBox& part, Bitmap& bitmap)
{
    const auto handle = Parse(sprite);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Pixels.data()), CAIRO_FORMAT_ARGB32,
                                            bitmap.Width, bitmap.Height, bitmap.Width * 4);
    cairo_t* cairo = cairo_create(surface);
    // Stretched to whole pixels, so that art which reaches its edge leaves no seam.
    const Vec2 size = sprite.GetSize();
    cairo_translate(cairo, -part.Left, -part.Top);
    cairo_scale(cairo, static_cast<double>(whole.Right) / size.x, static_cast<double>(whole.Bottom) / size.y);
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    GError* error = nullptr;
    rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    ThrowIfFailed(sprite, error);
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

PixelBox WholeRaster(const Sprite& sprite, float scale)
{
    // In whole pixels, at least one on each side.
    const Vec2 size = sprite.GetSize();
    const glm::ivec2 pixels =
        glm::max(glm::round(size * std::min(scale, Sprite::LongestSide / std::max(size.x, size.y))), 1.0f);
    return {0, 0, pixels.x, pixels.y};
}

Bitmap Rasterise(const Sprite& sprite, float scale, SpriteEffect effect, std::optional<PixelBox> part)
{
    const PixelBox whole = WholeRaster(sprite, scale);
    const PixelBox made = part.value_or(whole);
    Bitmap bitmap(made.Right - made.Left, made.Bottom - made.Top);
    DrawSvg(sprite, whole, made, bitmap);
    ApplyEffect(bitmap, effect);
    return bitmap;
}

/// The library draws a root named svg only in this namespace, or in none.
constexpr std::string_view SvgNamespace = "http://www.w3.org/2000/svg";

void RequireDrawable(const Sprite& sprite)
{
    // The library reads a picture with libxml2 and refuses it for any error that the parser meets, in its namespaces
    // too, or for a root element other than svg in its own namespace or none. The parser alone meets the same at a
    // sixth of the cost of the library's load, which goes on to build the whole drawing: the start parses every
    // picture.
    static const bool isReady = (xmlInitParser(), true);
    const std::string& svg = sprite.GetSvg();
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!isReady || !parser || svg.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw AssetError(
            fmt::format("The sprite {} cannot be drawn: there is no room to parse it", sprite.GetAddress()));
    }
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlCtxtReadMemory(parser.get(), svg.data(), static_cast<int>(svg.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES),
        &xmlFreeDoc);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    std::string fault;
    if (!document || !parser->wellFormed || !parser->nsWellFormed) {
        const xmlError* error = xmlCtxtGetLastError(parser.get());
        fault = error && error->message
                    ? fmt::format("XML parse error on line {}: {}", error->line, TrimView(error->message))
                    : "XML parse error";
    } else if (!root || std::string_view(reinterpret_cast<const char*>(root->name)) != "svg" ||
               (root->ns && std::string_view(reinterpret_cast<const char*>(root->ns->href)) != SvgNamespace)) {
        fault = "XML does not have <svg> root";
    }
    if (!fault.empty()) {
        throw AssetError(fmt::format("The sprite {} cannot be drawn: {}", sprite.GetAddress(), fault));
    }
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

std::future<Bitmap> Rasteriser::Request(Sprite sprite, float scale, SpriteEffect effect, std::optional<PixelBox> part)
{
    const std::size_t pixelCount = part.value_or(WholeRaster(sprite, scale)).Area();
    const std::lock_guard lock(Mutex);
    const bool isLarge = sprite.GetSvg().size() >= LargeDrawingBytes || pixelCount >= LargePixels;
    Jobs.push_back(
        {std::packaged_task<Bitmap()>([=] { return Rasterise(sprite, scale, effect, part); }), pixelCount, isLarge});
    HasWork.notify_one();
    return Jobs.back().Task.get_future();
}

void Rasteriser::SetHeld(bool held)
{
    {
        const std::lock_guard lock(Mutex);
        Held = held;
    }
    HasWork.notify_all();
}

void Rasteriser::Work()
{
    std::unique_lock lock(Mutex);
    while (true) {
        const auto next = [this] {
            return std::ranges::find_if(Jobs, [this](const Job& job) {
                return InMaking == 0 || !job.IsLarge || InMaking + job.Pixels <= MostPixelsAtOnce;
            });
        };
        HasWork.wait(lock, [&] { return Stopping || (!Held && next() != Jobs.end()); });
        if (Stopping) {
            return;
        }
        const auto taken = next();
        Job job = std::move(*taken);
        Jobs.erase(taken);
        InMaking += job.Pixels;
        lock.unlock();
        job.Task();
        if (job.IsLarge) {
            ProcessMemory::ReturnFreed();
        }
        lock.lock();
        InMaking -= job.Pixels;
        // The picture that was waiting for room may fit now.
        HasWork.notify_all();
    }
}

} // namespace Qel
