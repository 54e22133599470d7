#include "game/liveops/timed_events/event_hero_mission_reward.h"

#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/timed_events_manager.h"

#include <algorithm>

namespace Qel::TimedEvents {

int EventHeroMissionReward::GetJoiningLevel() const
{
    const int level = TimedEventsManager::GetPlayerHeroLevel();
    // The hero may have waited in the mail until the event was over.
    const auto& event = GameData::Tables().TimedEventData.Data;
    return event ? std::min(std::max(level, event->HeroesMinLevel), event->HeroesMaxLevel) : level;
}

} // namespace Qel::TimedEvents
