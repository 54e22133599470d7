// Time as the frame loop counts it, in seconds. For dates, see the clock.
#pragma once

#include <cstdint>

namespace Qel {

/// Whether something follows the time scale, which speeds fights up and stops them.
enum class TimeMode { Scaled, Unscaled };

namespace Time {

/// Starts the next frame, `unscaledSeconds` after the one before. Only the frame loop and tests call this.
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

float GetScale();
/// Takes effect from the next frame.
void SetScale(float scale);

} // namespace Time
} // namespace Qel
