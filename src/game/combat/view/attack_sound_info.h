// A sound of a move, and how long after its moment it plays.
#pragma once

#include "foundation/json_fields.h"
#include "game/core/audio/sfx_type.h"

namespace Qel::Combat {

struct AttackSoundInfo {
    /// In seconds.
    float Delay = 0;
    SfxType SFX{};
    QEL_JSON(Delay, SFX)
};

} // namespace Qel::Combat
