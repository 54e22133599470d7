// The order of things within one frame.
#pragma once

#include "foundation/signal.h"

#include <array>

namespace Qel {

/// Where the engine's own systems join the frame.
enum class FramePhase {
    /// Tweens, clips, skeletons and particles.
    Animate,
    /// Last of all, when the frame's objects have been destroyed.
    Layout,
};

/// One frame is: the clock; timers, loads and replies; input; Start; FixedUpdate; Update; Animate; LateUpdate;
/// destruction; Layout. Drawing is apart from it (see Display), and a test need never draw.
class FrameLoop {
public:
    static constexpr float FixedStep = 0.02f;

    static FrameLoop& Instance();

    Signal<>& At(FramePhase phase) { return Phases[static_cast<std::size_t>(phase)]; }

    /// Runs one frame that lasts `seconds` of real time.
    void Step(float seconds);

private:
    std::array<Signal<>, 2> Phases;
    double UnspentFixedTime = 0;
};

} // namespace Qel
