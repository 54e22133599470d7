// An arena fight on the real fight code with no view: the arena's attacking party against an opponent's team, on five
// slots a side under a root of its own.
#pragma once

#include "engine/scene/ref.h"

#include <memory>

namespace Qel {
class SceneObject;
}
namespace Qel::PvP {
class PvPCombatManager;
class PvPPlayer;
} // namespace Qel::PvP

namespace Qel::Testing {

/// Makes the opponent the one attacked and adds the fight to a new root, which the caller destroys. The fight starts on
/// the next frame.
PvP::PvPCombatManager& StageArenaFight(std::shared_ptr<PvP::PvPPlayer> opponent, Ref<SceneObject>& root);

} // namespace Qel::Testing
