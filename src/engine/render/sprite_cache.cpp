#include "engine/render/sprite_cache.h"

#include "engine/render/display.h"
#include "foundation/log.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

/// Rasters for about this many screens' worth of pixels are kept: those of a few screens, each at the details it was
/// lately drawn at. A fixed figure would be too little for a large display and far too much for a small one.
constexpr double BudgetScreens = 12;

std::size_t BudgetBytes()
{
    const Vec2 size = Display::Instance().GetSize();
    return static_cast<std::size_t>(BudgetScreens * size.x * size.y * sizeof(std::uint32_t));
}
/// A short wait looks better than a screen whose pictures appear one by one, but it must leave the frame in which a
/// screen opens well within a frame's time at 30 frames a second.
constexpr std::chrono::milliseconds LongestHitch{12};

} // namespace

bool SpriteCache::Prepare(std::span<const DrawList::Batch> batches, bool exact)
{
    std::vector<std::pair<const DrawList::Batch*, Raster*>> awaited;
    for (const DrawList::Batch& batch : batches) {
        if (Raster* raster = batch.Sprite ? &Request(batch) : nullptr; raster && raster->Pending.valid()) {
            awaited.emplace_back(&batch, raster);
        }
    }

    const auto now = std::chrono::steady_clock::now();
    bool complete = true;
    for (const auto& [batch, raster] : awaited) {
        if (!raster->Pending.valid()) {
            continue;
        }
        if (exact || raster->Pending.wait_until(Find(*batch) ? now : now + LongestHitch) == std::future_status::ready) {
            Collect(*raster);
        } else {
            complete = false;
        }
    }
    return complete;
}

SpriteCache::Raster& SpriteCache::Request(const DrawList::Batch& batch)
{
    std::list<Raster>& rasters = RastersByAddress[batch.Sprite.GetAddress()];
    auto raster = std::ranges::find_if(rasters, [&batch](const Raster& known) {
        return known.Detail == batch.Detail && known.Effect == batch.Effect && known.Sprite == batch.Sprite;
    });
    if (raster == rasters.end()) {
        const float scale = std::exp2(batch.Detail / 2.0f);
        raster = rasters.insert(rasters.end(), {batch.Sprite, batch.Detail, batch.Effect,
                                                Workers.Request(batch.Sprite, scale, batch.Effect)});
    }
    raster->LastUsed = Frame;
    return *raster;
}

void SpriteCache::Collect(Raster& raster)
{
    Guarded([&] {
        const Bitmap bitmap = raster.Pending.get();
        raster.Texture = Upload(Device, bitmap);
        raster.Bytes = bitmap.Pixels.size() * sizeof(std::uint32_t);
        raster.IsOpaque = std::ranges::all_of(bitmap.Pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
        TotalBytes += raster.Bytes;
    });
}

SDL_Texture* SpriteCache::Find(const DrawList::Batch& batch)
{
    const Raster* nearest = Nearest(batch);
    return nearest ? nearest->Texture.get() : nullptr;
}

bool SpriteCache::IsOpaque(const DrawList::Batch& batch)
{
    const Raster* nearest = Nearest(batch);
    return nearest && nearest->IsOpaque;
}

const SpriteCache::Raster* SpriteCache::Nearest(const DrawList::Batch& batch)
{
    const Raster* nearest = nullptr;
    for (const Raster& raster : RastersByAddress[batch.Sprite.GetAddress()]) {
        if (raster.Texture && raster.Effect == batch.Effect && raster.Sprite == batch.Sprite &&
            (!nearest || std::abs(raster.Detail - batch.Detail) < std::abs(nearest->Detail - batch.Detail))) {
            nearest = &raster;
        }
    }
    return nearest;
}

void SpriteCache::Trim()
{
    long oldest = Frame;
    for (auto& [address, rasters] : RastersByAddress) {
        for (Raster& raster : rasters) {
            // A raster that is no longer awaited must still be counted.
            if (raster.LastUsed < Frame && raster.Pending.valid() &&
                raster.Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                Collect(raster);
            }
            oldest = std::min(oldest, raster.LastUsed);
        }
    }
    if (TotalBytes > BudgetBytes() && oldest < Frame) {
        for (auto& [address, rasters] : RastersByAddress) {
            rasters.remove_if([&](const Raster& raster) {
                TotalBytes -= raster.LastUsed == oldest ? raster.Bytes : 0;
                return raster.LastUsed == oldest;
            });
        }
    }
    ++Frame;
}

} // namespace Qel
