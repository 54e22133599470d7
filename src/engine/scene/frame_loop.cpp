#include "engine/scene/frame_loop.h"

#include "engine/input/input.h"
#include "engine/scene/lifecycle.h"
#include "foundation/frame_time.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"

namespace Qel {
namespace {

/// Frame lengths are floats, so frames that add up to a fixed step may fall a hair short of it.
constexpr double Tolerance = 1e-6;

} // namespace

FrameLoop& FrameLoop::Instance()
{
    return Singleton<FrameLoop>();
}

void FrameLoop::Step(float seconds)
{
    Lifecycle& lifecycle = Lifecycle::Instance();
    Time::BeginFrame(seconds);
    Timer::Tick();
    Input::Instance().Deliver();

    lifecycle.RunStart();
    for (UnspentFixedTime += Time::Delta(); UnspentFixedTime + Tolerance >= FixedStep; UnspentFixedTime -= FixedStep) {
        lifecycle.RunFixedUpdate();
    }
    lifecycle.RunUpdate();
    Guarded([this] { At(FramePhase::Animate).Emit(); });

    // What was made in the meantime starts before it is first seen.
    lifecycle.RunStart();
    lifecycle.RunLateUpdate();
    lifecycle.EndFrame();
    Guarded([this] { At(FramePhase::Layout).Emit(); });
}

} // namespace Qel
