#include "game/missions/rules/mission_manager.h"

#include "foundation/singleton.h"

namespace Qel::Missions {

MissionManager& MissionManager::Instance()
{
    return Singleton<MissionManager>();
}

} // namespace Qel::Missions
