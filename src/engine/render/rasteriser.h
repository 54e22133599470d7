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
    void Work();

    std::mutex Mutex;
    std::condition_variable HasWork;
    std::deque<std::packaged_task<Bitmap()>> Jobs;
    bool Stopping = false;
    std::vector<std::thread> Workers;
};

} // namespace Qel
