// Steps the frame loop in tests that need no game around them.
#pragma once

#include "engine/scene/frame_loop.h"

namespace Qel::Testing {

inline void StepFrames(int count, float secondsEach)
{
    for (int i = 0; i < count; ++i) {
        FrameLoop::Instance().Step(secondsEach);
    }
}

} // namespace Qel::Testing
