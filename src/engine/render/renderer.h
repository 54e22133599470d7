// Puts draw lists on the graphics device.
#pragma once

#include "engine/render/frames_in_flight.h"
#include "engine/render/sprite_cache.h"

#include <memory>
#include <optional>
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
    /// As Present, unless a sprite that the list shows has nothing yet to be drawn with, neither a raster of its own
    /// nor one to stand in, or only one that holds a part of what it shows, or only the coarse raster of a sprite held
    /// in parts, and its raster is on its way: then it draws nothing, the window keeps the frame that it showed, and it
    /// returns nothing. A sprite that cannot be drawn is not waited for.
    std::optional<bool>
    PresentUnlessArtIsMissing(const DrawList& list,
                              std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now());

    /// How many of the sprites that the last frame shown shows were left out of it, or drawn only in part, for want of
    /// a raster that holds all that they show.
    int GetSpritesLeftOut() const { return SpritesLeftOut; }

    /// The exact picture of a list, whatever the window's size.
    Bitmap Capture(const DrawList& list);
    /// What the window's own picture holds now, read back: for tests of what a frame held leaves in it.
    Bitmap ReadWindow();

    /// What the rasters of sprites take on the device.
    std::size_t GetSpriteBytes() const { return Sprites.GetBytes(); }
    /// What the pixels of large rasters of sprites take on their way to the device.
    std::size_t GetLargeSpriteBytesOnTheirWay() const { return Sprites.GetLargeBytesOnTheirWay(); }
    /// What the picture that a frame held away from the window is drawn into takes on the device, while one is held.
    std::size_t GetHeldFrameBytes() const;
    /// While held, the art threads begin no raster, as on a machine too busy to make them soon: for tests of what the
    /// window shows while its pictures are late.
    void SetArtHeld(bool held) { Sprites.SetHeld(held); }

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

    std::optional<bool> Show(const DrawList& list, std::chrono::steady_clock::time_point frameBegan,
                             bool holdsWhileMissing);
    /// The sprites of a frame that had no raster that holds all they show, and of those, the ones whose raster is on
    /// its way.
    struct LeftOut {
        int Sprites = 0;
        int Awaited = 0;
    };
    /// Returns whether every sprite had its own raster, and counts in `leftOut` those that had none that holds all they
    /// show. With `holdsWhileMissing`, a frame for the window that waits for some of them is drawn into HeldFrame.
    bool Draw(const DrawList& list, SDL_Texture* target, Color background, bool exact, LeftOut* leftOut = nullptr,
              bool holdsWhileMissing = false);
    /// The batches from the last one that hides all that lies beneath it: with no graphics card, each layer costs a
    /// pass over its pixels, and a screen that fills the window over a still of the base would pay for the base too.
    std::span<const DrawList::Batch> Uncovered(const DrawList& list);
    /// Draws nothing of a sprite that has no raster to draw with.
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
    int SpritesLeftOut = 0;
    /// Where a frame that the window does not show is drawn, rather than in the window: a display with no second
    /// buffer to draw into, as a virtual one may have none, shows at once what is drawn in the window. Made as a frame
    /// is held, and let go once one is shown. Its picture is never seen, so it is drawn at a fraction of the window's
    /// side (HeldFrameShrink).
    DeviceTexture HeldFrame;
    /// The triangles of a batch whose raster holds only part of its sprite, cut to that part.
    std::vector<DrawList::DeviceVertex> PartVertices;
    std::vector<int> PartIndices;
};

} // namespace Qel
