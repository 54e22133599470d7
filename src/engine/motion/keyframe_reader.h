// Reads the keyframes of rig and clip files.
#pragma once

#include "engine/motion/curve.h"

namespace Qel {

class Json;

/// One channel of a list of keys, each `[time, value..., "Ease"]`; the ease may be left out. Null gives an empty
/// curve. Throws JsonError.
AnimationCurve ReadKeyframes(const Json& keys, Ease defaultEase, int channel = 0);

} // namespace Qel
