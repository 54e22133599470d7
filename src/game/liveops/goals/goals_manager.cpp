#include "game/liveops/goals/goals_manager.h"

#include "foundation/singleton.h"

namespace Qel::Goals {

GoalsManager& GoalsManager::Instance()
{
    return Singleton<GoalsManager>();
}

} // namespace Qel::Goals
