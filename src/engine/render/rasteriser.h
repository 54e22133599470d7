// Turns sprites into pixels on threads of its own.
#pragma once

#include "engine/render/draw_list.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Qel {

/// Safe on any thread. Throws AssetError when the sprite is not valid SVG.
Bitmap Rasterise(const Sprite& sprite, float scale, SpriteEffect effect = SpriteEffect::None);

class Rasteriser {
public:
    Rasteriser();
    ~Rasteriser();

    std::future<Bitmap> Request(Sprite sprite, float scale, SpriteEffect effect);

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
    std::vector<std::thread> Workers;
};

} // namespace Qel
