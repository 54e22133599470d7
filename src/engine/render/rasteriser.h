// Turns sprites into pixels on threads of its own.
#pragma once

#include "engine/render/draw_list.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Qel {

/// Pixels of a sprite's raster at some scale, from its top left.
struct PixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    std::size_t Area() const { return static_cast<std::size_t>(Right - Left) * static_cast<std::size_t>(Bottom - Top); }
    bool Contains(const PixelBox& other) const
    {
        return Left <= other.Left && Top <= other.Top && Right >= other.Right && Bottom >= other.Bottom;
    }
    bool operator==(const PixelBox&) const = default;
};

/// The whole raster of the sprite at that scale.
PixelBox WholeRaster(const Sprite& sprite, float scale);

/// Safe on any thread. Throws AssetError when the sprite is not valid SVG. Only the part of the raster is made, the
/// whole of it unless given.
Bitmap Rasterise(const Sprite& sprite, float scale, SpriteEffect effect = SpriteEffect::None,
                 std::optional<PixelBox> part = std::nullopt);

/// Throws AssetError, as drawing it would, when the sprite is not SVG that the renderer can parse: one that is garbled
/// on its way, though it gives its size and ends as a picture does, draws nothing. Safe on any thread; at a sixth of
/// the cost of drawing it.
void RequireDrawable(const Sprite& sprite);

class Rasteriser {
public:
    Rasteriser();
    ~Rasteriser();

    /// The whole raster unless given a part of it.
    std::future<Bitmap> Request(Sprite sprite, float scale, SpriteEffect effect,
                                std::optional<PixelBox> part = std::nullopt);
    /// While held, no picture is begun, and those asked for wait in the queue, as they do on a machine too busy to
    /// make them soon; one begun already is finished.
    void SetHeld(bool held);

private:
    struct Job {
        std::packaged_task<Bitmap()> Task;
        std::size_t Pixels = 0;
        /// Whether its parsed drawing, or its pixels, take several megabytes while it is made.
        bool IsLarge = false;
    };

    void Work();

    std::mutex Mutex;
    std::condition_variable HasWork;
    std::deque<Job> Jobs;
    /// The pixels of the pictures that workers are making.
    std::size_t InMaking = 0;
    bool Stopping = false;
    bool Held = false;
    std::vector<std::thread> Workers;
};

} // namespace Qel
