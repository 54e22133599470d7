// The rasters of sprites on the graphics device, one for each detail at which a sprite was lately drawn.
#pragma once

#include "engine/render/device_texture.h"
#include "engine/render/rasteriser.h"

#include <chrono>
#include <list>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Qel {

class SpriteCache {
public:
    /// What the rasters may take on the device. What a frame draws stays whatever it takes; beyond that, those drawn
    /// most lately stay until all come to this, and the rest go. The base at rest draws 15 to 22 MiB at 1280 by 720,
    /// 12.5 of it its ground, so this keeps the small art of a screen or two besides, such as the base's buildings
    /// while a screen stands over it. It is a figure of bytes rather than of screens, since the memory that a device
    /// can spare does not grow with its display; ten screens' worth, 35 MiB at that size, filled only over an hour of
    /// play, and the game's memory at rest rose with it.
    static constexpr std::size_t BudgetBytes = std::size_t{24} << 20;
    /// Beyond what a frame draws, at least this much of what it drew lately stays, also on a display whose screen
    /// alone takes the budget: art that is drawn at two details by turns, as something that pulses across a step is,
    /// would otherwise be made again at each turn.
    static constexpr std::size_t SpareBytes = std::size_t{4} << 20;

    explicit SpriteCache(SDL_Renderer* device) : Device(device) {}

    /// Has everything rasterised that the list's batches need, and returns whether all of it is there. With `exact` it
    /// waits for that. Otherwise it waits only briefly, in the frame that first asks for a sprite that has no raster
    /// for what it shows and early in that frame, and puts no more rasters on the device than a frame's share.
    bool Prepare(const DrawList& list, bool exact, std::chrono::steady_clock::time_point frameBegan);

    /// A raster and the part of the sprite that it holds, when it holds only a part.
    struct Found {
        SDL_Texture* Texture = nullptr;
        std::optional<UvRect> Part;
        /// The share of the texture, from its top left, that holds the part: a texture taken over from a raster that
        /// this one replaced may be larger than it needs.
        Vec2 Filled{1, 1};
        /// The coarse raster of the whole sprite, drawn beneath where the raster found holds only some of what the
        /// batch shows.
        SDL_Texture* Beneath = nullptr;
    };
    /// The raster that holds what the batch shows, nearest to its detail; else the one nearest to its detail. It is
    /// drawn, and so counts as used in this frame. A part that holds only some of it is drawn over the sprite's coarse
    /// raster, which holds all of it.
    Found Find(const DrawList& list, const DrawList::Batch& batch);
    /// Whether such a raster holds all that the batch shows and has no pixel that shows what lies beneath.
    bool IsOpaque(const DrawList& list, const DrawList::Batch& batch);
    /// Whether the batch shows some of its sprite and no raster of it holds all of that, at any detail: drawn, it would
    /// leave a hole where what lies beneath shows, as a backdrop's part made for the view before a camera moved.
    bool LacksSomeOf(const DrawList& list, const DrawList::Batch& batch);
    /// Whether the batch would be drawn by its sprite's coarse raster alone, no raster of a part of it being there at
    /// any detail: as a screen first shows a sprite held in parts, such as a chapter's map on a wide display, while
    /// the part that it shows is made. That raster stands in at the edges of a part that the camera has moved past;
    /// alone it shows the whole of what is seen at a fraction of the detail that the display asks for, in blocks.
    bool IsOnlyCoarse(const DrawList& list, const DrawList::Batch& batch);
    /// Whether a raster of the batch's sprite is being made or waits to be put on the device, or one is to be asked for
    /// once those in the making leave room: what the batch lacks is on its way, where a sprite that cannot be drawn
    /// has nothing on its way.
    bool IsOnItsWay(const DrawList::Batch& batch);

    /// Ends a frame: drops the large rasters that stood in for the ones now drawn, and those that were drawn longest
    /// ago while the cache is over its budget.
    void Trim();
    /// What the rasters on the device take.
    std::size_t GetBytes() const { return TotalBytes; }
    /// What the pixels of the large rasters asked for and not yet on the device take, in the making or made.
    std::size_t GetLargeBytesOnTheirWay() const;
    /// The art threads, which a test holds to make its pictures late.
    void SetHeld(bool held) { Workers.SetHeld(held); }

private:
    struct Raster {
        Qel::Sprite Sprite;
        int Detail = 0;
        /// The sprite's whole raster at that detail, and the part of it that this one holds.
        PixelBox Whole;
        PixelBox Part;
        /// What was shown when it was asked for.
        PixelBox Asked;
        /// The box of the part that its texture holds: the rows and columns along the part's edges that hold nothing
        /// are left off the device.
        PixelBox Drawn;
        SpriteEffect Effect = SpriteEffect::None;
        std::future<Bitmap> Pending;
        /// Null while pending, and for good when the sprite is broken.
        DeviceTexture Texture;
        /// The texture's own size, which holds the drawn box from its top left.
        glm::ivec2 TextureSize{0};
        std::size_t Bytes = 0;
        bool IsOpaque = false;
        long LastUsed = 0;
        /// The raster of the whole of a sprite held in parts, at a coarse detail.
        bool IsCoarse = false;
        /// The frame that first asked for it.
        long Requested = 0;
    };

    /// What a batch needs of its sprite's raster.
    struct Need {
        int Detail = 0;
        PixelBox Whole;
        /// The pixels that it shows of the whole, with one more on each side for the filtering at their edge; all of
        /// them for a sprite that is held whole, and none when it shows nothing.
        std::optional<PixelBox> Shown;
        /// Whether the sprite is held only for the part of it that is shown.
        bool IsInParts = false;
    };

    static Need Needed(const DrawList& list, const DrawList::Batch& batch);
    /// The raster that the batch draws with once it is made, or null when it shows nothing of its sprite or a large
    /// part must wait for those in the making.
    Raster* Request(const DrawList& list, const DrawList::Batch& batch, bool exact);
    /// The raster of the whole of a sprite held in parts, at a coarse detail, while the screen shows only some of it;
    /// else null.
    Raster* RequestCoarse(const DrawList& list, const DrawList::Batch& batch);
    /// The raster to draw the batch with, of those on the device: with `withCoarse` false, a coarse one is not chosen.
    Raster* Nearest(const DrawList& list, const DrawList::Batch& batch, bool withCoarse = true);
    /// Puts its pixels on the device: in the texture of a large raster of the same sprite that it replaces, where that
    /// has the room and `mayTakeOver`, else in a texture of its own.
    void Collect(Raster& raster, bool mayTakeOver);
    /// The texture of a large raster of the same sprite that no batch asked for in this frame, with room for the box
    /// and not much more, taken from it; the raster goes.
    DeviceTexture TakeReplacedTexture(const Raster& raster, glm::ivec2 box);
    /// Whether its pixels are made and wait to be put on the device.
    static bool IsReady(const Raster& raster);
    /// Whether it holds at least a screen's worth of pixels.
    static bool IsLarge(const Raster& raster);
    /// Whether it holds those pixels of the whole raster, or the same part of the sprite at its own detail.
    static bool Holds(const Raster& raster, const PixelBox& shown, const PixelBox& whole);
    /// Whether this frame may still put rasters on the device.
    bool MayUpload() const;

    SDL_Renderer* Device;
    Rasteriser Workers;
    std::unordered_map<std::string, std::list<Raster>> RastersByAddress;
    std::size_t TotalBytes = 0;
    /// What the large parts asked for and not yet on the device take, in this frame's Prepare.
    std::size_t LargeInMaking = 0;
    /// Whether this frame's Prepare put off a large part.
    bool IsAnyPutOff = false;
    /// The addresses of the sprites whose large parts this frame put off.
    std::vector<std::string> PutOff;
    /// What this frame has put on the device so far.
    std::size_t UploadedBytes = 0;
    long Frame = 0;
};

} // namespace Qel
