// Times a screen's opening frame by frame, as the player would feel it.
#pragma once

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_loop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace Qel::Bench {

constexpr float FrameSeconds = 1.0f / 60;

/// The longest of `frames` frames from the tap to the screen at rest, as the iteration's time: a frame of more than
/// 33 ms would be a visible stutter. A frame is its update and the drawing of what it shows, short of the graphics
/// device.
template <class Open, class Close>
void LongestFrameOfOpening(benchmark::State& state, Open open, Close close, int frames)
{
    DrawList list;
    for (auto _ : state) {
        double longest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            // The tap is handled within the first frame, so opening counts towards it.
            if (frame == 0) {
                open();
            }
            FrameLoop::Instance().Step(FrameSeconds);
            Display::Instance().Paint(list);
            benchmark::DoNotOptimize(list);
            longest =
                std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(longest);
        close();
        FrameLoop::Instance().Step(FrameSeconds);
    }
    // Lets the last loads land before the singletons go.
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
}

} // namespace Qel::Bench
