/*
 * Pairs the key missions_finished with the mission manager's completed count, read at each call.
 */
#include "game/base/buildings/building_analytics.h"

#include "game/missions/rules/mission_manager.h"

namespace Qel::Base {

Analytics::CustomParam MissionsFinished()
{
    return {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()};
}

} // namespace Qel::Base
