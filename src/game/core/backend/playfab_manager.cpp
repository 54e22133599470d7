#include "game/core/backend/playfab_manager.h"

#include "foundation/singleton.h"

namespace Qel::PlayFab {

PlayfabManager& PlayfabManager::Instance()
{
    return Singleton<PlayfabManager>();
}

void PlayfabManager::AddEventDataRefreshTime(DateTime) {}

} // namespace Qel::PlayFab
