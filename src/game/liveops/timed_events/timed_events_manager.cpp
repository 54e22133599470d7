#include "game/liveops/timed_events/timed_events_manager.h"

#include "foundation/singleton.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"

namespace Qel::TimedEvents {

TimedEventsManager& TimedEventsManager::Instance()
{
    return Singleton<TimedEventsManager>();
}

bool TimedEventsManager::IsEventUnlockIAPPurchased()
{
    const auto offer = GameData::Tables().IAPData.Data.GetOr(EventsUnlockIAPID);
    return offer && offer->GetPurchaseCount() > 0;
}

// TODO(timed events): the rest.

} // namespace Qel::TimedEvents
