// The rasters of sprites on the graphics device, one for each detail at which a sprite was lately drawn.
#pragma once

#include "engine/render/device_texture.h"
#include "engine/render/rasteriser.h"

#include <chrono>
#include <list>
#include <span>
#include <unordered_map>

namespace Qel {

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* device) : Device(device) {}

    /// Has everything rasterised that the batches need, and returns whether all of it is there. With `exact` it waits
    /// for that. Otherwise it waits only briefly, in the frame that first asks for a sprite that has no raster at all
    /// and early in that frame, and puts no more rasters on the device than a frame's share.
    bool Prepare(std::span<const DrawList::Batch> batches, bool exact,
                 std::chrono::steady_clock::time_point frameBegan);

    /// The raster nearest to the batch's detail, or null.
    SDL_Texture* Find(const DrawList::Batch& batch);
    /// Whether that raster is there and has no pixel that shows what lies beneath.
    bool IsOpaque(const DrawList::Batch& batch);

    /// Ends a frame: drops the large rasters that stood in for the ones now drawn, and those that were drawn longest
    /// ago while the cache is over its budget.
    void Trim();
    /// What the rasters on the device take.
    std::size_t GetBytes() const { return TotalBytes; }

private:
    struct Raster {
        Qel::Sprite Sprite;
        int Detail = 0;
        SpriteEffect Effect = SpriteEffect::None;
        std::future<Bitmap> Pending;
        /// Null while pending, and for good when the sprite is broken.
        DeviceTexture Texture;
        std::size_t Bytes = 0;
        bool IsOpaque = false;
        long LastUsed = 0;
        /// The frame that first asked for it.
        long Requested = 0;
    };

    Raster& Request(const DrawList::Batch& batch);
    const Raster* Nearest(const DrawList::Batch& batch);
    void Collect(Raster& raster);
    /// Whether it holds at least a screen's worth of pixels.
    static bool IsLarge(const Raster& raster);
    /// Whether this frame may still put rasters on the device.
    bool MayUpload() const;

    SDL_Renderer* Device;
    Rasteriser Workers;
    std::unordered_map<std::string, std::list<Raster>> RastersByAddress;
    std::size_t TotalBytes = 0;
    /// What this frame has put on the device so far.
    std::size_t UploadedBytes = 0;
    long Frame = 0;
};

} // namespace Qel
