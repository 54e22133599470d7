// The random source for things that are only seen.
#pragma once

#include "foundation/random.h"
#include "foundation/singleton.h"

namespace Qel {

/// Sparks and shakes draw as often as the frame rate makes them. Were they to use the shared source, the same seed and
/// input would no longer give the same game.
inline Random& EffectsRandom()
{
    struct Source {
        Random Numbers{0};
    };
    return Singleton<Source>().Numbers;
}

} // namespace Qel
