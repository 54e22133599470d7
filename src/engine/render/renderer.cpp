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

Renderer::Renderer(SDL_Window* window) : Device(OpenDevice(window)), Sprites(Device.get()) {}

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
    for (const DrawList::Batch& batch : list.GetBatches()) {
        if (batch.Texture) {
            CopyOf(batch.Texture);
        }
    }
    const bool complete = Sprites.Prepare(list, exact);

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
    SDL_Texture* texture = batch.Sprite ? Sprites.Find(batch) : batch.Texture ? CopyOf(batch.Texture) : nullptr;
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

SDL_Texture* Renderer::CopyOf(const std::shared_ptr<const Texture>& texture)
{
    const auto isSource = [&texture](const TextureCopy& copy) { return copy.Source.lock() == texture; };
    if (const auto known = std::ranges::find_if(Textures, isSource); known != Textures.end()) {
        if (known->Version == texture->GetVersion()) {
            return known->Copy.get();
        }
        Textures.erase(known);
    }

    DeviceTexture copy;
    if (const DrawList* drawing = texture->GetDrawing()) {
        copy = MakeRenderTarget(Device.get(), texture->GetWidth(), texture->GetHeight());
        Draw(*drawing, copy.get(), Color::Clear(), true);
    } else {
        copy = Upload(Device.get(), texture->GetPixels());
    }
    Textures.push_back({texture, texture->GetVersion(), std::move(copy)});
    return Textures.back().Copy.get();
}

void Renderer::EndFrame()
{
    Sprites.Trim();
    std::erase_if(Textures, [](const TextureCopy& copy) { return copy.Source.expired(); });
}

} // namespace Qel
