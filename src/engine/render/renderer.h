// Puts draw lists on the graphics device.
#pragma once

#include "engine/render/frames_in_flight.h"
#include "engine/render/sprite_cache.h"

#include <memory>
#include <span>
#include <vector>

struct SDL_Window;

namespace Qel {

class Renderer {
public:
    /// Throws when there is no way to draw.
    explicit Renderer(SDL_Window* window);

    /// In pixels.
    Vec2 GetOutputSize() const;

    /// Shows the list in the window. False when some sprite had to stand in at another detail or was left out, so
    /// that the same list is worth showing again. Late art is waited for only early in the frame that began then.
    bool Present(const DrawList& list,
                 std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now());

    /// The exact picture of a list, whatever the window's size.
    Bitmap Capture(const DrawList& list);

    /// What the rasters of sprites take on the device.
    std::size_t GetSpriteBytes() const { return Sprites.GetBytes(); }
    /// What the pixels of large rasters of sprites take on their way to the device.
    std::size_t GetLargeSpriteBytesOnTheirWay() const { return Sprites.GetLargeBytesOnTheirWay(); }

private:
    struct DeviceDeleter {
        void operator()(SDL_Renderer* device) const;
    };

    struct TextureCopy {
        std::weak_ptr<const Texture> Source;
        int Version = 0;
        DeviceTexture Copy;
        /// False while a drawing shows stand-ins for sprites that were not yet rasterised.
        bool IsComplete = true;
    };

    bool Draw(const DrawList& list, SDL_Texture* target, Color background, bool exact);
    /// The batches from the last one that hides all that lies beneath it: with no graphics card, each layer costs a
    /// pass over its pixels, and a screen that fills the window over a still of the base would pay for the base too.
    std::span<const DrawList::Batch> Uncovered(const DrawList& list);
    void DrawBatch(const DrawList& list, const DrawList::Batch& batch);
    /// Makes or refreshes the texture's copy on the device, and returns whether it is exact.
    bool Prepare(const std::shared_ptr<const Texture>& texture, bool exact);
    SDL_Texture* Find(const std::shared_ptr<const Texture>& texture) const;
    void EndFrame();

    std::unique_ptr<SDL_Renderer, DeviceDeleter> Device;
    SpriteCache Sprites;
    std::vector<TextureCopy> Textures;
    FramesInFlight Pace;
    std::chrono::steady_clock::time_point FrameBegan;
    /// The triangles of a batch whose raster holds only part of its sprite, cut to that part.
    std::vector<DrawList::DeviceVertex> PartVertices;
    std::vector<int> PartIndices;
};

} // namespace Qel
