// Time as the frame loop counts it, in seconds. For dates, see the clock.
#pragma once

#include <cstdint>

namespace Qel {

/// Whether something follows the time scale, which speeds fights up and stops them.
enum class TimeMode { Scaled, Unscaled };

namespace Time {

/// Starts the next frame, `unscaledSeconds` after the one before, or none when that is less than none. Only the frame
/// loop and tests call this.
void BeginFrame(float unscaledSeconds);

std::int64_t FrameCount();
/// The length of this frame.
float Delta(TimeMode mode = TimeMode::Scaled);
inline float UnscaledDelta()
{
    return Delta(TimeMode::Unscaled);
}
/// The sum of all frames so far.
double Elapsed(TimeMode mode = TimeMode::Scaled);

/// Slow motion that never ends, such as an endless tween or a looping spray of particles, moves on only this many times
/// a second, and all of it in the same frames: it looks the same at this rate, and a screen on which it is all that
/// moves is drawn a third as often. With no graphics card each drawing costs a pass over the whole screen.
inline constexpr double EndlessStepsASecond = 20;
/// Whether this frame crosses a step of such motion, on the clock that no time scale stops.
bool IsEndlessStep();

float GetScale();
/// Takes effect from the next frame.
void SetScale(float scale);

} // namespace Time
} // namespace Qel
