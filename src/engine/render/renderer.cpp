#include "engine/render/renderer.h"

#include "engine/render/batch_part.h"
#include "engine/render/driver_call.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Qel {
namespace {

/// What shows where nothing is drawn.
constexpr Color Backdrop = Color::Hex(0x1B1839);

/// A frame held away from the window is drawn only so that the driver goes on as it does for a frame shown: with no
/// graphics card it lets go of the textures of a scene that has gone only as it draws. No one sees its picture, so it
/// is drawn at this fraction of the window's side, in a sixteenth of the pixels: the frames held while a screen's art
/// is made come in a screen's load, where the memory peaks, and filling the whole window for each of them kept the
/// driver's threads from the art threads on a busy machine.
constexpr int HeldFrameShrink = 4;

SDL_Renderer* OpenDevice(SDL_Window* window)
{
    const DriverCall call;
    // The software renderer leaves seams between triangles, so it is no fallback.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* device = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (device && UsePremultipliedAlpha(device)) {
        return device;
    }
    const std::string message = fmt::format("OpenGL is not available ({})", SDL_GetError());
    SDL_DestroyRenderer(device);
    throw std::runtime_error(message);
}

Uint8 ToByte(float channel)
{
    return static_cast<Uint8>(channel * 255 + 0.5f);
}

/// Whether one of the batch's quads fills the whole picture, upright and with its tint at full strength.
bool CoversAll(const DrawList& list, const DrawList::Batch& batch)
{
    const DrawList::ClipBox& clip = batch.Clip;
    const Vec2 size = list.GetSize();
    const int quads = batch.VertexCount / 4;
    if (clip.Left > 0 || clip.Top > 0 || clip.Right < size.x || clip.Bottom < size.y || batch.IndexCount != quads * 6) {
        return false;
    }
    constexpr std::array<int, 6> QuadCorners{0, 1, 2, 0, 2, 3};
    const DrawList::DeviceVertex* vertices = &list.GetVertices()[batch.FirstVertex];
    const int* indices = &list.GetIndices()[batch.FirstIndex];
    for (int quad = 0; quad < quads; ++quad) {
        const DrawList::DeviceVertex* corner = vertices + quad * 4;
        const bool isQuad =
            std::ranges::equal(std::span(indices + quad * 6, 6), QuadCorners,
                               [quad](int index, int expected) { return index == quad * 4 + expected; });
        const bool isOpaque = std::ranges::all_of(std::span(corner, 4), [](const auto& v) { return v.Rgba[3] == 255; });
        // Corners bottom left, bottom right, top right, top left, with y down.
        const bool isUpright = corner[0].X == corner[3].X && corner[1].X == corner[2].X && corner[0].Y == corner[1].Y &&
                               corner[2].Y == corner[3].Y;
        if (isQuad && isOpaque && isUpright && std::min(corner[0].X, corner[1].X) <= 0 &&
            std::max(corner[0].X, corner[1].X) >= size.x && std::min(corner[0].Y, corner[2].Y) <= 0 &&
            std::max(corner[0].Y, corner[2].Y) >= size.y) {
            return true;
        }
    }
    return false;
}

} // namespace

void Renderer::DeviceDeleter::operator()(SDL_Renderer* device) const
{
    SDL_DestroyRenderer(device);
}

Renderer::Renderer(SDL_Window* window) : Device(OpenDevice(window)), Sprites(Device.get()), Pace(Device.get()) {}

Vec2 Renderer::GetOutputSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Device.get(), &width, &height);
    return {width, height};
}

bool Renderer::Present(const DrawList& list, std::chrono::steady_clock::time_point frameBegan)
{
    return *Show(list, frameBegan, false);
}

std::optional<bool> Renderer::PresentUnlessArtIsMissing(const DrawList& list,
                                                        std::chrono::steady_clock::time_point frameBegan)
{
    return Show(list, frameBegan, true);
}

std::optional<bool> Renderer::Show(const DrawList& list, std::chrono::steady_clock::time_point frameBegan,
                                   bool holdsWhileMissing)
{
    FrameBegan = frameBegan;
    LeftOut leftOut;
    const bool complete = Draw(list, nullptr, Backdrop, false, &leftOut, holdsWhileMissing);
    // A frame held is drawn all the same, though not shown, and waits for the driver as a shown one does: with no
    // graphics card the driver lets go of the textures of a scene that has gone only as it draws.
    if (holdsWhileMissing && leftOut.Awaited > 0) {
        Pace.Drawn();
        EndFrame();
        return std::nullopt;
    }
    HeldFrame.reset();
    SpritesLeftOut = leftOut.Sprites;
    {
        const DriverCall call;
        SDL_RenderPresent(Device.get());
    }
    Pace.Drawn();
    EndFrame();
    return complete;
}

Bitmap Renderer::Capture(const DrawList& list)
{
    Bitmap picture(static_cast<int>(list.GetSize().x), static_cast<int>(list.GetSize().y));
    const DeviceTexture target = MakeRenderTarget(Device.get(), picture.Width, picture.Height);
    Draw(list, target.get(), Backdrop, true);
    int failed = 0;
    {
        const DriverCall call;
        failed = SDL_RenderReadPixels(Device.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(),
                                      picture.Width * 4);
        SDL_SetRenderTarget(Device.get(), nullptr);
    }
    if (failed) {
        throw std::runtime_error(fmt::format("The picture cannot be read back: {}", SDL_GetError()));
    }
    EndFrame();
    return picture;
}

Bitmap Renderer::ReadWindow()
{
    const Vec2 size = GetOutputSize();
    Bitmap picture(static_cast<int>(size.x), static_cast<int>(size.y));
    const DriverCall call;
    SDL_SetRenderTarget(Device.get(), nullptr);
    if (SDL_RenderReadPixels(Device.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(),
                             picture.Width * 4) != 0) {
        throw std::runtime_error(fmt::format("The window's picture cannot be read back: {}", SDL_GetError()));
    }
    return picture;
}

bool Renderer::Draw(const DrawList& list, SDL_Texture* target, Color background, bool exact, LeftOut* leftOut,
                    bool holdsWhileMissing)
{
    // The sprites come first, so that what hides the rest is judged by the rasters that this frame draws.
    bool complete = Sprites.Prepare(list, exact, FrameBegan);
    const std::span<const DrawList::Batch> seen = Uncovered(list);
    // Render targets come before drawing, since drawing one takes the device away from this list's target.
    for (const DrawList::Batch& batch : seen) {
        if (batch.Texture) {
            complete = Prepare(batch.Texture, exact) && complete;
        }
    }

    // A sprite left out, or drawn in part, from a raster that holds only some of what it shows: what it leaves bare
    // shows what lies beneath it, a pale block of sky where a backdrop's trees should be. So is one drawn by the coarse
    // raster that stands in at the edges of its parts alone, before any part of it is there: a screen that opens on it
    // would show it in blocks. That is known before the frame is drawn, and where the window waits for one of them
    // the frame is drawn away from it.
    LeftOut missing;
    for (const DrawList::Batch& batch : seen) {
        if (batch.Sprite && (Sprites.LacksSomeOf(list, batch) || Sprites.IsOnlyCoarse(list, batch))) {
            ++missing.Sprites;
            missing.Awaited += Sprites.IsOnItsWay(batch) ? 1 : 0;
        }
    }
    if (leftOut) {
        *leftOut = missing;
    }
    const bool held = !target && holdsWhileMissing && missing.Awaited > 0;
    if (held) {
        const glm::ivec2 size = glm::max(glm::ivec2(glm::ceil(list.GetSize() / float{HeldFrameShrink})), 1);
        if (!HeldFrame || SizeOf(HeldFrame.get()) != size) {
            HeldFrame = MakeRenderTarget(Device.get(), size.x, size.y);
        }
        target = HeldFrame.get();
    }

    const DriverCall call;
    SDL_SetRenderTarget(Device.get(), target);
    if (held) {
        // Setting the window as the target again sets its own scale again.
        SDL_RenderSetScale(Device.get(), 1 / float{HeldFrameShrink}, 1 / float{HeldFrameShrink});
    }
    SDL_SetRenderDrawColor(Device.get(), ToByte(background.R), ToByte(background.G), ToByte(background.B),
                           ToByte(background.A));
    SDL_RenderClear(Device.get());
    for (const DrawList::Batch& batch : seen) {
        DrawBatch(list, batch);
    }
    SDL_RenderSetClipRect(Device.get(), nullptr);
    SDL_RenderFlush(Device.get());
    if (held) {
        SDL_SetRenderTarget(Device.get(), nullptr);
    }
    return complete;
}

std::span<const DrawList::Batch> Renderer::Uncovered(const DrawList& list)
{
    const std::vector<DrawList::Batch>& batches = list.GetBatches();
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        if (CoversAll(list, *batch) && !batch->Texture && (!batch->Sprite || Sprites.IsOpaque(list, *batch))) {
            return {std::prev(batch.base()), batches.end()};
        }
    }
    return batches;
}

void Renderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch)
{
    const SpriteCache::Found sprite = batch.Sprite ? Sprites.Find(list, batch) : SpriteCache::Found{};
    SDL_Texture* texture = batch.Sprite ? sprite.Texture : batch.Texture ? Find(batch.Texture) : nullptr;
    if (batch.Sprite && !texture) {
        return;
    }
    const SDL_Rect clip{batch.Clip.Left, batch.Clip.Top, batch.Clip.Right - batch.Clip.Left,
                        batch.Clip.Bottom - batch.Clip.Top};
    if (SDL_RectEmpty(&clip)) {
        return;
    }
    SDL_RenderSetClipRect(Device.get(), &clip);

    std::span<const DrawList::DeviceVertex> vertices(&list.GetVertices()[batch.FirstVertex], batch.VertexCount);
    std::span<const int> indices(&list.GetIndices()[batch.FirstIndex], batch.IndexCount);
    const auto draw = [this](SDL_Texture* with, std::span<const DrawList::DeviceVertex> vertices,
                             std::span<const int> indices) {
        if (indices.empty()) {
            return;
        }
        constexpr int stride = sizeof(DrawList::DeviceVertex);
        const DrawList::DeviceVertex& first = vertices.front();
        SDL_RenderGeometryRaw(Device.get(), with, &first.X, stride, reinterpret_cast<const SDL_Color*>(first.Rgba),
                              stride, &first.U, stride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
    };
    // The whole sprite, coarse, where the part drawn over it leaves some of what the batch shows bare.
    if (sprite.Beneath) {
        draw(sprite.Beneath, vertices, indices);
    }
    if (sprite.Part) {
        CutToPart(list, batch, *sprite.Part, PartVertices, PartIndices, sprite.Filled);
        vertices = PartVertices;
        indices = PartIndices;
    }
    draw(texture, vertices, indices);
}

bool Renderer::Prepare(const std::shared_ptr<const Texture>& texture, bool exact)
{
    const auto isSource = [&texture](const TextureCopy& copy) { return copy.Source.lock() == texture; };
    auto copy = std::ranges::find_if(Textures, isSource);
    if (copy != Textures.end() && copy->Version == texture->GetVersion() && copy->IsComplete) {
        return true;
    }
    const DrawList* drawing = texture->GetDrawing();
    if (copy != Textures.end() && !drawing) {
        // Only the rows that changed are sent again: a page of characters gains a few at a time, and with no graphics
        // card a copy made afresh costs a pass over all its pixels, and more to make.
        UpdateRows(copy->Copy.get(), *texture, texture->GetChangedSince(copy->Version));
        copy->Version = texture->GetVersion();
        return true;
    }
    if (copy != Textures.end() && copy->Version != texture->GetVersion()) {
        Textures.erase(copy);
        copy = Textures.end();
    }
    if (copy == Textures.end()) {
        DeviceTexture made = drawing ? MakeRenderTarget(Device.get(), texture->GetWidth(), texture->GetHeight())
                                     : Upload(Device.get(), *texture);
        Textures.push_back({texture, texture->GetVersion(), std::move(made)});
        copy = std::prev(Textures.end());
    }
    if (!drawing) {
        return true;
    }
    // A drawing whose sprites are still being rasterised is drawn with what there is, and again on each later frame
    // until it is whole, rather than holding up the frame in which a screen opens. Drawing it may add the copies of
    // textures that it shows, so the copy is found again afterwards.
    const bool complete = Draw(*drawing, copy->Copy.get(), Color::Clear(), exact);
    std::ranges::find_if(Textures, isSource)->IsComplete = complete;
    return complete;
}

std::size_t Renderer::GetHeldFrameBytes() const
{
    if (!HeldFrame) {
        return 0;
    }
    const glm::ivec2 size = SizeOf(HeldFrame.get());
    return static_cast<std::size_t>(size.x) * size.y * sizeof(std::uint32_t);
}

SDL_Texture* Renderer::Find(const std::shared_ptr<const Texture>& texture) const
{
    const auto known =
        std::ranges::find_if(Textures, [&texture](const TextureCopy& copy) { return copy.Source.lock() == texture; });
    return known != Textures.end() ? known->Copy.get() : nullptr;
}

void Renderer::EndFrame()
{
    Sprites.Trim();
    std::erase_if(Textures, [](const TextureCopy& copy) { return copy.Source.expired(); });
}

} // namespace Qel
