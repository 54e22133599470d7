// The scene of a fight: the stage, the fighters' slots, the HUD and the fight's own screens.
#pragma once

#include "engine/scene/node.h"

namespace Qel {

Node BuildCombatScene();

} // namespace Qel
