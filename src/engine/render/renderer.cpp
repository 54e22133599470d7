#include "engine/render/renderer.h"

#include "engine/render/driver_call.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Qel {
namespace {

/// What shows where nothing is drawn.
constexpr Color Backdrop = Color::Hex(0x1B1839);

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

bool Renderer::Present(const DrawList& list)
{
    const bool complete = Draw(list, nullptr, Backdrop, false);
    {
        const DriverCall call;
        SDL_RenderPresent(Device.get());
    }
    Pace.Presented();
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

bool Renderer::Draw(const DrawList& list, SDL_Texture* target, Color background, bool exact)
{
    // Render targets come first, since drawing one takes the device away from this list's target.
    bool complete = true;
    for (const DrawList::Batch& batch : list.GetBatches()) {
        if (batch.Texture) {
            complete = Prepare(batch.Texture, exact) && complete;
        }
    }
    complete = Sprites.Prepare(list, exact) && complete;

    const DriverCall call;
    SDL_SetRenderTarget(Device.get(), target);
    SDL_SetRenderDrawColor(Device.get(), ToByte(background.R), ToByte(background.G), ToByte(background.B),
                           ToByte(background.A));
    SDL_RenderClear(Device.get());
    for (const DrawList::Batch& batch : list.GetBatches()) {
        DrawBatch(list, batch);
    }
    SDL_RenderSetClipRect(Device.get(), nullptr);
    SDL_RenderFlush(Device.get());
    return complete;
}

void Renderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch)
{
    SDL_Texture* texture = batch.Sprite ? Sprites.Find(batch) : batch.Texture ? Find(batch.Texture) : nullptr;
    const SDL_Rect clip{batch.Clip.Left, batch.Clip.Top, batch.Clip.Right - batch.Clip.Left,
                        batch.Clip.Bottom - batch.Clip.Top};
    if ((batch.Sprite && !texture) || SDL_RectEmpty(&clip)) {
        return;
    }
    SDL_RenderSetClipRect(Device.get(), &clip);

    constexpr int stride = sizeof(DrawList::DeviceVertex);
    const DrawList::DeviceVertex& first = list.GetVertices()[batch.FirstVertex];
    SDL_RenderGeometryRaw(Device.get(), texture, &first.X, stride, reinterpret_cast<const SDL_Color*>(first.Rgba),
                          stride, &first.U, stride, batch.VertexCount, &list.GetIndices()[batch.FirstIndex],
                          batch.IndexCount, sizeof(int));
}

bool Renderer::Prepare(const std::shared_ptr<const Texture>& texture, bool exact)
{
    const auto isSource = [&texture](const TextureCopy& copy) { return copy.Source.lock() == texture; };
    auto copy = std::ranges::find_if(Textures, isSource);
    if (copy != Textures.end() && copy->Version == texture->GetVersion() && copy->IsComplete) {
        return true;
    }
    const DrawList* drawing = texture->GetDrawing();
    if (copy != Textures.end() && (copy->Version != texture->GetVersion() || !drawing)) {
        Textures.erase(copy);
        copy = Textures.end();
    }
    if (copy == Textures.end()) {
        DeviceTexture made = drawing ? MakeRenderTarget(Device.get(), texture->GetWidth(), texture->GetHeight())
                                     : Upload(Device.get(), texture->GetPixels());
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
