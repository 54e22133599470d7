#include "engine/render/sprite_cache.h"

#include "engine/render/display.h"
#include "foundation/log.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

/// Rasters for about this many screens' worth of pixels are kept: those of a few screens, each at the details it was
/// lately drawn at. A fixed figure would be too little for a large display and far too much for a small one.
constexpr double BudgetScreens = 10;

std::size_t ScreenBytes()
{
    const Vec2 size = Display::Instance().GetSize();
    return static_cast<std::size_t>(size.x * size.y * sizeof(std::uint32_t));
}
/// A sprite far larger than the display, such as the ground of the whole base, is rasterised no finer than this many
/// screens' worth of pixels: most of it lies off screen at any time, and each finer step would double what it holds.
constexpr double LargestRasterScreens = 4;

/// The batch's detail, or the finest that such a sprite is allowed.
int RasterDetail(const DrawList::Batch& batch)
{
    const Vec2 display = Display::Instance().GetSize();
    const Vec2 size = batch.Sprite.GetSize();
    const double allowed = LargestRasterScreens * display.x * display.y / (size.x * size.y);
    if (!(allowed > 0)) {
        return batch.Detail;
    }
    // A step of detail is a step of the square root of two on each side, so a step of two in pixels.
    return std::min(batch.Detail, static_cast<int>(std::floor(std::log2(allowed))));
}

/// A short wait looks better than a screen whose pictures appear one by one, but it must leave the frame in which a
/// screen opens well within a frame's time at 30 frames a second. A raster is waited for only in the frame that first
/// asks for it, and only until this long after that frame began: a frame that opens a screen has spent some of its
/// time building it, and the driver has yet to draw it.
constexpr std::chrono::milliseconds LongestHitch{12};
/// With no graphics card, putting a raster on the device copies each of its pixels on the main thread, and more to make
/// room for them: a frame puts up rasters until they come to a screen's worth of pixels, and leaves the rest that are
/// ready to the next frames. The backdrops of a fight would otherwise cost one frame several frames' time.
constexpr double UploadScreensAFrame = 1;

} // namespace

bool SpriteCache::Prepare(std::span<const DrawList::Batch> batches, bool exact,
                          std::chrono::steady_clock::time_point frameBegan)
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
        if (!exact && !MayUpload()) {
            complete = false;
            continue;
        }
        const bool isWaitedFor = raster->Requested == Frame && !Find(*batch);
        if (exact ||
            raster->Pending.wait_until(isWaitedFor ? frameBegan + LongestHitch : now) == std::future_status::ready) {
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
    const int detail = RasterDetail(batch);
    auto raster = std::ranges::find_if(rasters, [&batch, detail](const Raster& known) {
        return known.Detail == detail && known.Effect == batch.Effect && known.Sprite == batch.Sprite;
    });
    if (raster == rasters.end()) {
        // A large sprite drawn coarser than a raster that it has already is drawn with that one, rather than parsed and
        // rasterised again: the ground of the base, drawn from afar as a restarted game flies in again or as the
        // camera goes back out, would otherwise be made again beside the one that it has.
        raster = std::ranges::find_if(rasters, [&batch, detail](const Raster& known) {
            return known.Detail > detail && known.Effect == batch.Effect && known.Sprite == batch.Sprite &&
                   IsLarge(known);
        });
    }
    if (raster == rasters.end()) {
        const float scale = std::exp2(detail / 2.0f);
        raster = rasters.insert(rasters.end(), {.Sprite = batch.Sprite,
                                                .Detail = detail,
                                                .Effect = batch.Effect,
                                                .Pending = Workers.Request(batch.Sprite, scale, batch.Effect),
                                                .Requested = Frame});
    }
    // Art loaded afresh finds its raster, which from now on holds the new copy and lets the old one go.
    raster->Sprite = batch.Sprite;
    raster->LastUsed = Frame;
    return *raster;
}

void SpriteCache::Collect(Raster& raster)
{
    Guarded([&] {
        const Bitmap bitmap = raster.Pending.get();
        raster.Texture = Upload(Device, bitmap);
        raster.Bytes = bitmap.Pixels.size() * sizeof(std::uint32_t);
        UploadedBytes += raster.Bytes;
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
    const int detail = RasterDetail(batch);
    const Raster* nearest = nullptr;
    for (const Raster& raster : RastersByAddress[batch.Sprite.GetAddress()]) {
        if (raster.Texture && raster.Effect == batch.Effect && raster.Sprite == batch.Sprite &&
            (!nearest || std::abs(raster.Detail - detail) < std::abs(nearest->Detail - detail))) {
            nearest = &raster;
        }
    }
    return nearest;
}

void SpriteCache::Trim()
{
    const std::size_t screenBytes = ScreenBytes();
    std::vector<const Raster*> drawn;
    std::vector<const Raster*> letGo;
    for (auto& [address, rasters] : RastersByAddress) {
        // A raster that is no longer awaited must still be counted, or go. A large one that comes only after its
        // sprite has moved on to another detail, as the ground of the base does while the camera flies in, goes
        // unseen: putting it on the device would cost the main thread a pass over its pixels, and the memory twice
        // over for a moment.
        const bool hasRaster =
            std::ranges::any_of(rasters, [](const Raster& raster) { return raster.Texture != nullptr; });
        // The raster of art that nothing but its rasters holds goes unless this frame drew it. A game that restarts in
        // the same process has let go of all of its art: what the new game draws from its first frames on finds its
        // raster, and the rest of the old game's would otherwise stay beside the new game's as it boots.
        letGo.clear();
        for (const Raster& raster : rasters) {
            const auto copiesHere = std::ranges::count_if(
                rasters, [&raster](const Raster& other) { return other.Sprite.IsCopyOf(raster.Sprite); });
            if (raster.LastUsed != Frame && !raster.Pending.valid() && raster.Sprite.CountCopies() == copiesHere) {
                letGo.push_back(&raster);
            }
        }
        rasters.remove_if([&](Raster& raster) {
            if (std::ranges::find(letGo, &raster) != letGo.end()) {
                TotalBytes -= raster.Bytes;
                return true;
            }
            if (raster.LastUsed == Frame || !raster.Pending.valid() ||
                raster.Pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return false;
            }
            if (hasRaster && IsLarge(raster)) {
                return true;
            }
            if (MayUpload()) {
                Collect(raster);
            }
            return false;
        });
        // A large raster that stood in while another detail of the sprite was being made goes once that one is
        // drawn. Should the old detail be wanted again, the new one stands in for it in turn; but the ground of the
        // base would otherwise keep every detail that it was drawn at on its way in, several times its size. Small
        // ones stay, since something that pulses across a step would have them made again and again.
        drawn.clear();
        for (const Raster& raster : rasters) {
            if (raster.LastUsed == Frame && raster.Texture) {
                drawn.push_back(&raster);
            }
        }
        rasters.remove_if([&](const Raster& raster) {
            const bool isReplaced = raster.LastUsed < Frame && raster.Texture && raster.Bytes >= screenBytes &&
                                    std::ranges::any_of(
                                        drawn,
                                        [&raster](const Raster* other) {
                                            return other->Effect == raster.Effect && other->Sprite == raster.Sprite;
                                        });
            TotalBytes -= isReplaced ? raster.Bytes : 0;
            return isReplaced;
        });
    }
    // Those drawn longest ago go first, as many as it takes: a scene that comes in puts up many rasters at once, and
    // the cache would otherwise stay over its budget for as many frames as there are ages to drop.
    const auto budget = static_cast<std::size_t>(BudgetScreens * static_cast<double>(screenBytes));
    while (TotalBytes > budget) {
        long oldest = Frame;
        for (const auto& [address, rasters] : RastersByAddress) {
            for (const Raster& raster : rasters) {
                oldest = std::min(oldest, raster.LastUsed);
            }
        }
        if (oldest == Frame) {
            break;
        }
        for (auto& [address, rasters] : RastersByAddress) {
            rasters.remove_if([&](const Raster& raster) {
                TotalBytes -= raster.LastUsed == oldest ? raster.Bytes : 0;
                return raster.LastUsed == oldest;
            });
        }
    }
    ++Frame;
    UploadedBytes = 0;
}

bool SpriteCache::IsLarge(const Raster& raster)
{
    const Vec2 pixels = raster.Sprite.GetSize() * std::exp2(static_cast<float>(raster.Detail) / 2);
    return static_cast<double>(pixels.x) * pixels.y * sizeof(std::uint32_t) >= static_cast<double>(ScreenBytes());
}

bool SpriteCache::MayUpload() const
{
    return static_cast<double>(UploadedBytes) < UploadScreensAFrame * static_cast<double>(ScreenBytes());
}

} // namespace Qel
