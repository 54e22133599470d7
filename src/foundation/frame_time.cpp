#include "foundation/frame_time.h"

#include "foundation/singleton.h"

#include <algorithm>
#include <cmath>

namespace Qel::Time {
namespace {

struct Track {
    float Delta = 0;
    double Elapsed = 0;

    void Advance(float seconds)
    {
        Delta = seconds;
        Elapsed += seconds;
    }
};

struct State {
    std::int64_t FrameCount = 0;
    float Scale = 1;
    Track Scaled;
    Track Unscaled;
};

const Track& TrackOf(TimeMode mode)
{
    const State& state = Singleton<State>();
    return mode == TimeMode::Scaled ? state.Scaled : state.Unscaled;
}

} // namespace

void BeginFrame(float unscaledSeconds)
{
    // A steady clock that a tool sets back would wind every timer and fixed step back with it, to stand until the clock
    // has caught up: such a frame, as one that is no number, took no time.
    if (!(unscaledSeconds > 0)) {
        unscaledSeconds = 0;
    }
    State& state = Singleton<State>();
    ++state.FrameCount;
    state.Unscaled.Advance(unscaledSeconds);
    state.Scaled.Advance(unscaledSeconds * state.Scale);
}

std::int64_t FrameCount()
{
    return Singleton<State>().FrameCount;
}

float Delta(TimeMode mode)
{
    return TrackOf(mode).Delta;
}

double Elapsed(TimeMode mode)
{
    return TrackOf(mode).Elapsed;
}

bool IsEndlessStep()
{
    const Track& clock = TrackOf(TimeMode::Unscaled);
    return std::floor(clock.Elapsed * EndlessStepsASecond) !=
           std::floor((clock.Elapsed - clock.Delta) * EndlessStepsASecond);
}

float GetScale()
{
    return Singleton<State>().Scale;
}

void SetScale(float scale)
{
    Singleton<State>().Scale = std::max(0.0f, scale);
}

} // namespace Qel::Time
