#include "engine/render/sprite_cache.h"

#include "engine/render/batch_part.h"
#include "engine/render/display.h"
#include "foundation/log.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Qel {
namespace {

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

/// Large parts are asked for while those in the making or waiting for the device come to less than two full-HD
/// pictures. The art threads make one such at a time, and each waits for its frame's share of uploads with all of its
/// pixels: asking for more only queues up pictures that the camera has moved past by the time they are made.
constexpr std::size_t MostLargeInMakingBytes = std::size_t{2} * 1920 * 1080 * sizeof(std::uint32_t);

/// A raster of a screen's worth or more that has not been drawn for this many frames goes, also while the cache is
/// within its budget: the backdrop of a fight that is over would otherwise stay beside all that the base puts up.
constexpr long LargeIdleFrames = 60;

/// A sprite larger than a screen, such as a layer of a fight's backdrop, is held only for the part that the screen
/// shows of it and this share of that more on each side, for the camera's drift: the screen can show no more of it at
/// the detail at which it is drawn, and the rest would hold several times the pixels that are seen.
constexpr float PartReach = 1 / 16.0f;
/// A sprite held only for the part that the screen shows of it is held whole too, at a detail at which that takes no
/// more than this share of a screen's pixels: where the camera moves onto what the part does not hold, as a pan or a
/// zoom onto the ground does, that raster stands in, blurred, until the next part is made, rather than leave black
/// there or hold the window on the frame before for as long as a part takes on a busy machine.
constexpr double CoarseScreens = 1 / 32.0;
/// A part that follows what is shown as it moves, as a map being scrolled or a camera that pans, reaches ahead of it
/// as far as it went in this many frames, so that it is made again seldom and is there before it is seen.
constexpr float LeadFrames = 8;

/// The part reached further on the sides towards which what is shown moved since `before`, `frames` ago, as far as
/// it would move in the lead at that pace.
PixelBox Led(PixelBox part, const PixelBox& shown, const PixelBox& before, float frames, const PixelBox& whole)
{
    const auto ahead = [frames](int now, int then) {
        return static_cast<int>(std::ceil(LeadFrames * static_cast<float>(now - then) / std::max(frames, 1.0f)));
    };
    part.Left = std::max(whole.Left, part.Left + std::min(0, ahead(shown.Left, before.Left)));
    part.Top = std::max(whole.Top, part.Top + std::min(0, ahead(shown.Top, before.Top)));
    part.Right = std::min(whole.Right, part.Right + std::max(0, ahead(shown.Right, before.Right)));
    part.Bottom = std::min(whole.Bottom, part.Bottom + std::max(0, ahead(shown.Bottom, before.Bottom)));
    return part;
}

/// The most that a screen of this size shows of a sprite at a detail, in its pixels at that detail, and the reach: it
/// is drawn no coarser than the next coarser detail, and so at no less than a step of the square root of two, and a
/// little, below it.
glm::ivec2 MostShown(Vec2 screen)
{
    return glm::ivec2(glm::ceil(screen * (std::sqrt(2.0f) * (1 + 2 * PartReach)))) + 4;
}

/// The part kept to `most` pixels on each side, and still around what is shown: a lead that would take it past what
/// the screen can show, as the camera widens its shot, is cut back.
PixelBox Bounded(PixelBox part, const PixelBox& shown, glm::ivec2 most)
{
    if (part.Right - part.Left > most.x) {
        part.Left = std::clamp(part.Left, std::min(shown.Right - most.x, shown.Left), shown.Left);
        part.Right = std::min(part.Right, std::max(part.Left + most.x, shown.Right));
    }
    if (part.Bottom - part.Top > most.y) {
        part.Top = std::clamp(part.Top, std::min(shown.Bottom - most.y, shown.Top), shown.Top);
        part.Bottom = std::min(part.Bottom, std::max(part.Top + most.y, shown.Bottom));
    }
    return part;
}

/// The box of the pixels that are not wholly clear; one pixel when none is.
PixelBox Inked(const Bitmap& bitmap)
{
    const auto isClear = [&bitmap](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (bitmap.At(x, y) >> 24 != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    PixelBox box{0, 0, bitmap.Width, bitmap.Height};
    while (box.Top < box.Bottom && isClear(0, box.Top, bitmap.Width, box.Top + 1)) {
        ++box.Top;
    }
    if (box.Top == box.Bottom) {
        return {0, 0, 1, 1};
    }
    while (isClear(0, box.Bottom - 1, bitmap.Width, box.Bottom)) {
        --box.Bottom;
    }
    while (isClear(box.Left, box.Top, box.Left + 1, box.Bottom)) {
        ++box.Left;
    }
    while (isClear(box.Right - 1, box.Top, box.Right, box.Bottom)) {
        --box.Right;
    }
    return box;
}

/// Grown by the share of its size on each side, and kept within the whole.
PixelBox Grown(const PixelBox& box, float share, const PixelBox& whole)
{
    const auto across = static_cast<int>(std::ceil(share * static_cast<float>(box.Right - box.Left)));
    const auto down = static_cast<int>(std::ceil(share * static_cast<float>(box.Bottom - box.Top)));
    return {std::max(box.Left - across, whole.Left), std::max(box.Top - down, whole.Top),
            std::min(box.Right + across, whole.Right), std::min(box.Bottom + down, whole.Bottom)};
}

} // namespace

bool SpriteCache::Prepare(const DrawList& list, bool exact, std::chrono::steady_clock::time_point frameBegan)
{
    LargeInMaking = GetLargeBytesOnTheirWay();
    IsAnyPutOff = false;
    std::vector<std::pair<const DrawList::Batch*, Raster*>> awaited;
    for (const DrawList::Batch& batch : list.GetBatches()) {
        if (!batch.Sprite) {
            continue;
        }
        for (Raster* raster : {Request(list, batch, exact), RequestCoarse(list, batch)}) {
            if (raster && raster->Pending.valid()) {
                awaited.emplace_back(&batch, raster);
            }
        }
    }

    const auto now = std::chrono::steady_clock::now();
    bool complete = !IsAnyPutOff;
    for (const auto& [batch, raster] : awaited) {
        if (!raster->Pending.valid()) {
            continue;
        }
        if (!exact && !MayUpload()) {
            complete = false;
            continue;
        }
        const Need need = Needed(list, *batch);
        const Raster* standIn = Nearest(list, *batch);
        const bool isWaitedFor =
            raster->Requested == Frame && !(standIn && need.Shown && Holds(*standIn, *need.Shown, need.Whole));
        if (exact ||
            raster->Pending.wait_until(isWaitedFor ? frameBegan + LongestHitch : now) == std::future_status::ready) {
            Collect(*raster, true);
        } else {
            complete = false;
        }
    }
    return complete;
}

SpriteCache::Need SpriteCache::Needed(const DrawList& list, const DrawList::Batch& batch)
{
    const int detail = RasterDetail(batch);
    const PixelBox whole = WholeRaster(batch.Sprite, std::exp2(detail / 2.0f));
    // A sprite held no finer than a few screens, since most of it lies off screen, is held whole: the camera roams
    // over it. So is one smaller than the screen.
    if (detail < batch.Detail || whole.Area() * sizeof(std::uint32_t) < ScreenBytes()) {
        return {detail, whole, whole};
    }
    const std::optional<UvRect> uv = ShownPart(list, batch);
    if (!uv) {
        return {detail, whole, std::nullopt};
    }
    const auto width = static_cast<float>(whole.Right);
    const auto height = static_cast<float>(whole.Bottom);
    const PixelBox shown{
        static_cast<int>(std::floor(uv->Left * width)) - 1, static_cast<int>(std::floor(uv->Top * height)) - 1,
        static_cast<int>(std::ceil(uv->Right * width)) + 1, static_cast<int>(std::ceil(uv->Bottom * height)) + 1};
    return {detail, whole, Grown(shown, 0, whole), true};
}

SpriteCache::Raster* SpriteCache::Request(const DrawList& list, const DrawList::Batch& batch, bool exact)
{
    const Need need = Needed(list, batch);
    if (!need.Shown) {
        return nullptr;
    }
    std::list<Raster>& rasters = RastersByAddress[batch.Sprite.GetAddress()];
    const auto isOfBatch = [&batch](const Raster& known) {
        return known.Effect == batch.Effect && known.Sprite == batch.Sprite;
    };
    // A part is made anew only once what is shown comes near its edge, so that the next one is there in time; or,
    // while it is still being made, once what is shown leaves it.
    const PixelBox nearEdge = Grown(*need.Shown, PartReach / 2, need.Whole);
    auto raster = std::ranges::find_if(rasters, [&](const Raster& known) {
        return known.Detail == need.Detail && isOfBatch(known) &&
               known.Part.Contains(known.Pending.valid() ? *need.Shown : nearEdge);
    });
    if (raster == rasters.end()) {
        // A large sprite drawn coarser than a raster that it has already is drawn with that one, rather than parsed and
        // rasterised again: the ground of the base, drawn from afar as a restarted game flies in again or as the
        // camera goes back out, would otherwise be made again beside the one that it has.
        raster = std::ranges::find_if(rasters, [&](const Raster& known) {
            return known.Detail > need.Detail && isOfBatch(known) && IsLarge(known) &&
                   Holds(known, *need.Shown, need.Whole);
        });
    }
    if (raster == rasters.end()) {
        PixelBox part = Grown(*need.Shown, PartReach, need.Whole);
        const auto previous = std::ranges::max_element(rasters, {}, [&](const Raster& known) {
            return known.Detail == need.Detail && isOfBatch(known) ? known.Requested : -1;
        });
        if (previous != rasters.end() && previous->Detail == need.Detail && isOfBatch(*previous)) {
            part = Led(part, *need.Shown, previous->Asked, static_cast<float>(Frame - previous->Requested), need.Whole);
        }
        part = Bounded(part, *need.Shown, MostShown(list.GetSize()));
        // A large part that fits the texture of the one drawn now can take it over once it is made, rather than have a
        // texture of its own made beside it: with no graphics card the driver frees a texture only as it draws a later
        // frame, so the frame that puts a part of a backdrop on the device would hold its pixels and both textures.
        const auto drawnNow = std::ranges::max_element(rasters, {}, [&](const Raster& known) {
            return known.Texture && isOfBatch(known) && IsLarge(known) ? known.Requested : -1;
        });
        if (drawnNow != rasters.end() && drawnNow->Texture && isOfBatch(*drawnNow) && IsLarge(*drawnNow) &&
            need.Shown->Right - need.Shown->Left <= drawnNow->TextureSize.x &&
            need.Shown->Bottom - need.Shown->Top <= drawnNow->TextureSize.y) {
            part = Bounded(part, *need.Shown, drawnNow->TextureSize);
        }
        if (part.Area() * 8 >= need.Whole.Area() * 7) {
            part = need.Whole;
        }
        // A large part waits while others are in the making or wait for the device, so that a camera which zooms
        // across several layers of backdrop does not have a picture made of each at every step it takes.
        if (const std::size_t bytes = part.Area() * sizeof(std::uint32_t); bytes >= ScreenBytes()) {
            if (LargeInMaking > 0 && LargeInMaking + bytes > MostLargeInMakingBytes && !exact) {
                IsAnyPutOff = true;
                PutOff.push_back(batch.Sprite.GetAddress());
                return nullptr;
            }
            LargeInMaking += bytes;
        }
        const float scale = std::exp2(need.Detail / 2.0f);
        raster = rasters.insert(rasters.end(), {.Sprite = batch.Sprite,
                                                .Detail = need.Detail,
                                                .Whole = need.Whole,
                                                .Part = part,
                                                .Asked = *need.Shown,
                                                .Effect = batch.Effect,
                                                .Pending = Workers.Request(batch.Sprite, scale, batch.Effect, part),
                                                .Requested = Frame});
    }
    // Art loaded afresh finds its raster, which from now on holds the new copy and lets the old one go.
    raster->Sprite = batch.Sprite;
    raster->LastUsed = Frame;
    return &*raster;
}

SpriteCache::Raster* SpriteCache::RequestCoarse(const DrawList& list, const DrawList::Batch& batch)
{
    // A camera can move onto what its part does not hold only while the screen shows less than all of it.
    if (const Need need = Needed(list, batch); !need.IsInParts || need.Shown == need.Whole) {
        return nullptr;
    }
    const Vec2 display = Display::Instance().GetSize();
    const Vec2 size = batch.Sprite.GetSize();
    const auto detail =
        static_cast<int>(std::floor(std::log2(CoarseScreens * display.x * display.y / (size.x * size.y))));
    const PixelBox whole = WholeRaster(batch.Sprite, std::exp2(detail / 2.0f));
    std::list<Raster>& rasters = RastersByAddress[batch.Sprite.GetAddress()];
    auto raster = std::ranges::find_if(rasters, [&](const Raster& known) {
        return known.Detail == detail && known.Part == whole && known.Effect == batch.Effect &&
               known.Sprite == batch.Sprite;
    });
    if (raster == rasters.end()) {
        raster = rasters.insert(rasters.end(),
                                {.Sprite = batch.Sprite,
                                 .Detail = detail,
                                 .Whole = whole,
                                 .Part = whole,
                                 .Asked = whole,
                                 .Effect = batch.Effect,
                                 .Pending = Workers.Request(batch.Sprite, std::exp2(detail / 2.0f), batch.Effect),
                                 .IsCoarse = true,
                                 .Requested = Frame});
    }
    // Kept for as long as the sprite is drawn, whatever else the cache lets go of.
    raster->Sprite = batch.Sprite;
    raster->LastUsed = Frame;
    return &*raster;
}

void SpriteCache::Collect(Raster& raster, bool mayTakeOver)
{
    Guarded([&] {
        const Bitmap bitmap = raster.Pending.get();
        // Most layers of a fight's backdrop fill only a band of it, the rest clear for the layers behind.
        PixelBox inked = Inked(bitmap);
        if (!IsLarge(raster) || inked.Area() * 8 > bitmap.Pixels.size() * 7) {
            inked = {0, 0, bitmap.Width, bitmap.Height};
        }
        const glm::ivec2 box(inked.Right - inked.Left, inked.Bottom - inked.Top);
        DeviceTexture texture = mayTakeOver && IsLarge(raster) ? TakeReplacedTexture(raster, box) : nullptr;
        if (texture) {
            UploadInto(texture.get(), bitmap, inked.Left, inked.Top, box.x, box.y);
        } else {
            texture = Upload(Device, bitmap, inked.Left, inked.Top, box.x, box.y);
        }
        raster.TextureSize = SizeOf(texture.get());
        raster.Texture = std::move(texture);
        raster.Drawn = {raster.Part.Left + inked.Left, raster.Part.Top + inked.Top, raster.Part.Left + inked.Right,
                        raster.Part.Top + inked.Bottom};
        raster.Bytes = static_cast<std::size_t>(raster.TextureSize.x) * raster.TextureSize.y * sizeof(std::uint32_t);
        UploadedBytes += inked.Area() * sizeof(std::uint32_t);
        raster.IsOpaque = std::ranges::all_of(bitmap.Pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
        TotalBytes += raster.Bytes;
    });
}

DeviceTexture SpriteCache::TakeReplacedTexture(const Raster& raster, glm::ivec2 box)
{
    // A texture much larger than the box would hold the difference for as long as the part is drawn.
    constexpr std::size_t MostRoomInFifths = 6;
    std::list<Raster>& rasters = RastersByAddress[raster.Sprite.GetAddress()];
    const std::size_t needed = static_cast<std::size_t>(box.x) * box.y;
    const auto room = [](const Raster& other) {
        return static_cast<std::size_t>(other.TextureSize.x) * other.TextureSize.y;
    };
    auto taken = rasters.end();
    for (auto other = rasters.begin(); other != rasters.end(); ++other) {
        if (&*other != &raster && other->Texture && other->LastUsed != Frame && other->Effect == raster.Effect &&
            other->Sprite == raster.Sprite && IsLarge(*other) && other->TextureSize.x >= box.x &&
            other->TextureSize.y >= box.y && room(*other) * 5 <= needed * MostRoomInFifths &&
            (taken == rasters.end() || room(*other) < room(*taken))) {
            taken = other;
        }
    }
    if (taken == rasters.end()) {
        return nullptr;
    }
    DeviceTexture texture = std::move(taken->Texture);
    TotalBytes -= taken->Bytes;
    rasters.erase(taken);
    return texture;
}

SpriteCache::Found SpriteCache::Find(const DrawList& list, const DrawList::Batch& batch)
{
    Raster* nearest = Nearest(list, batch);
    if (!nearest) {
        return {};
    }
    SDL_Texture* beneath = nullptr;
    if (Raster* part = nearest->IsCoarse ? Nearest(list, batch, false) : nullptr) {
        beneath = nearest->Texture.get();
        nearest = part;
    }
    // What is drawn counts as used, also a raster that stands in for one still in the making: a camera that waits on a
    // slow part of a backdrop would otherwise lose the picture that it shows, once it had stood idle long enough or
    // the cache needed the room.
    nearest->LastUsed = Frame;
    const PixelBox& drawn = nearest->Drawn;
    const glm::ivec2 box(drawn.Right - drawn.Left, drawn.Bottom - drawn.Top);
    const Vec2 filled = Vec2(box) / Vec2(nearest->TextureSize);
    if (drawn == nearest->Whole && box == nearest->TextureSize) {
        return {nearest->Texture.get(), std::nullopt, {1, 1}, beneath};
    }
    const auto width = static_cast<float>(nearest->Whole.Right);
    const auto height = static_cast<float>(nearest->Whole.Bottom);
    return {nearest->Texture.get(),
            UvRect{static_cast<float>(drawn.Left) / width, static_cast<float>(drawn.Top) / height,
                   static_cast<float>(drawn.Right) / width, static_cast<float>(drawn.Bottom) / height},
            filled, beneath};
}

bool SpriteCache::IsOpaque(const DrawList& list, const DrawList::Batch& batch)
{
    const Need need = Needed(list, batch);
    const Raster* nearest = Nearest(list, batch);
    return nearest && nearest->IsOpaque && need.Shown && Holds(*nearest, *need.Shown, need.Whole);
}

bool SpriteCache::LacksSomeOf(const DrawList& list, const DrawList::Batch& batch)
{
    const Need need = Needed(list, batch);
    const Raster* nearest = Nearest(list, batch);
    return need.Shown && !(nearest && Holds(*nearest, *need.Shown, need.Whole));
}

bool SpriteCache::IsOnlyCoarse(const DrawList& list, const DrawList::Batch& batch)
{
    const Raster* nearest = Nearest(list, batch);
    return nearest && nearest->IsCoarse && !Nearest(list, batch, false);
}

bool SpriteCache::IsOnItsWay(const DrawList::Batch& batch)
{
    // A part put off is asked for once the large ones in the making are there.
    const std::string& address = batch.Sprite.GetAddress();
    return std::ranges::find(PutOff, address) != PutOff.end() ||
           std::ranges::any_of(RastersByAddress[address], [&](const Raster& raster) {
               return raster.Pending.valid() && raster.Effect == batch.Effect && raster.Sprite == batch.Sprite;
           });
}

SpriteCache::Raster* SpriteCache::Nearest(const DrawList& list, const DrawList::Batch& batch, bool withCoarse)
{
    const Need need = Needed(list, batch);
    if (!need.Shown) {
        return nullptr;
    }
    // Those that hold all that is shown come first, and among them the nearest detail; of those as near, the one used
    // last, which is the one that the batch asked for: drawing another would keep it too.
    const auto distance = [&](const Raster& raster) {
        return std::tuple(std::abs(raster.Detail - need.Detail) + (Holds(raster, *need.Shown, need.Whole) ? 0 : 1000),
                          -raster.LastUsed, -raster.Requested);
    };
    Raster* nearest = nullptr;
    for (Raster& raster : RastersByAddress[batch.Sprite.GetAddress()]) {
        if (raster.Texture && raster.Effect == batch.Effect && raster.Sprite == batch.Sprite &&
            (withCoarse || !raster.IsCoarse) && (!nearest || distance(raster) < distance(*nearest))) {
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
    std::vector<const Raster*> overtaken;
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
        overtaken.clear();
        for (const Raster& raster : rasters) {
            const auto copiesHere = std::ranges::count_if(
                rasters, [&raster](const Raster& other) { return other.Sprite.IsCopyOf(raster.Sprite); });
            const bool isUnheld = raster.Sprite.CountCopies() == copiesHere;
            if (raster.LastUsed != Frame && !raster.Pending.valid() &&
                (isUnheld || (IsLarge(raster) && Frame - raster.LastUsed > LargeIdleFrames))) {
                letGo.push_back(&raster);
            }
            // While a camera zooms or pans, each frame may ask for another part of a large sprite, and those asked
            // for earlier come in made but no longer wanted. Each waits for its turn on the device with the whole of
            // its pixels, which the frame's share of uploads lets through one at a time: in a fight's close shot,
            // five layers of backdrop came to some 40 MiB of such pictures at once. Of those ready, only the one asked
            // for last is kept to stand in until what is wanted now is there.
            if (IsLarge(raster) && raster.LastUsed != Frame && IsReady(raster) &&
                std::ranges::any_of(rasters, [&raster](const Raster& other) {
                    return other.Requested > raster.Requested && other.Effect == raster.Effect &&
                           other.Sprite == raster.Sprite && (other.Texture || IsReady(other));
                })) {
                overtaken.push_back(&raster);
            }
        }
        rasters.remove_if([&](Raster& raster) {
            if (std::ranges::find(letGo, &raster) != letGo.end()) {
                TotalBytes -= raster.Bytes;
                return true;
            }
            if (raster.LastUsed == Frame || !IsReady(raster)) {
                return false;
            }
            if (IsLarge(raster) && (hasRaster || std::ranges::find(overtaken, &raster) != overtaken.end())) {
                return true;
            }
            if (MayUpload()) {
                Collect(raster, false);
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
            const bool isReplaced = raster.LastUsed < Frame && raster.Texture &&
                                    (raster.Bytes >= screenBytes || raster.Part != raster.Whole) &&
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
    std::size_t drawnBytes = 0;
    for (const auto& [address, rasters] : RastersByAddress) {
        for (const Raster& raster : rasters) {
            drawnBytes += raster.LastUsed == Frame ? raster.Bytes : 0;
        }
    }
    const std::size_t budget = std::max(BudgetBytes, drawnBytes + SpareBytes);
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
    PutOff.clear();
}

std::size_t SpriteCache::GetLargeBytesOnTheirWay() const
{
    std::size_t bytes = 0;
    for (const auto& [address, rasters] : RastersByAddress) {
        for (const Raster& raster : rasters) {
            bytes += raster.Pending.valid() && IsLarge(raster) ? raster.Part.Area() * sizeof(std::uint32_t) : 0;
        }
    }
    return bytes;
}

bool SpriteCache::IsReady(const Raster& raster)
{
    return raster.Pending.valid() && raster.Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SpriteCache::IsLarge(const Raster& raster)
{
    return raster.Part.Area() * sizeof(std::uint32_t) >= ScreenBytes();
}

bool SpriteCache::Holds(const Raster& raster, const PixelBox& shown, const PixelBox& whole)
{
    if (raster.Whole == whole) {
        return raster.Part.Contains(shown);
    }
    // As shares of the sprite, for a raster at another detail.
    const auto share = [](int pixel, int of) { return static_cast<double>(pixel) / of; };
    return share(raster.Part.Left, raster.Whole.Right) <= share(shown.Left, whole.Right) &&
           share(raster.Part.Top, raster.Whole.Bottom) <= share(shown.Top, whole.Bottom) &&
           share(raster.Part.Right, raster.Whole.Right) >= share(shown.Right, whole.Right) &&
           share(raster.Part.Bottom, raster.Whole.Bottom) >= share(shown.Bottom, whole.Bottom);
}

bool SpriteCache::MayUpload() const
{
    return static_cast<double>(UploadedBytes) < UploadScreensAFrame * static_cast<double>(ScreenBytes());
}

} // namespace Qel
