// What the wave data says about one of its fighters.
#pragma once

namespace Qel::Combat {

struct FighterTags {
    /// The wave prefers this enemy as the speaker of its taunt.
    bool IsTauntTarget = false;
};

} // namespace Qel::Combat
