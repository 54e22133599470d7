/*
 * Hands every caller the same BuildingManager, through the Singleton helper.
 */
#include "game/base/building_manager.h"

#include "foundation/singleton.h"

namespace Qel::Base {

BuildingManager& BuildingManager::Instance()
{
    return Singleton<BuildingManager>();
}

} // namespace Qel::Base
