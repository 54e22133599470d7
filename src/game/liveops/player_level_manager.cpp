/*
 * Hands out the one PlayerLevelManager that all callers share, through Singleton.
 */
#include "game/liveops/player_level_manager.h"

#include "foundation/singleton.h"

namespace Qel::Player {

PlayerLevelManager& PlayerLevelManager::Instance()
{
    return Singleton<PlayerLevelManager>();
}

} // namespace Qel::Player
