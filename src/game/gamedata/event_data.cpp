/*
 * Loads the live events and registers each one's end as a time to refresh. A timed event also
 * needs the mission rewards table, which may arrive before or after it.
 */
#include "game/gamedata/event_data.h"

#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void EventDataParser::Load(const Json& json)
{
    SetData(FromJson<EventData>(json));
    // Data already holds the new event here, because SetData came first.
    PlayFab::PlayfabManager::Instance().AddEventDataRefreshTime(Data.EndTime);
}

// A start on the 10th at 00:00 with a Duration of 3 ends on the 13th at 00:01.
void TimedEventData::ParseEndDate()
{
    // The spare minute lets the backend move on to the next event before it is asked for.
    EndDate = StartDate.AddDays(Duration).AddMinutes(1);
}

void TimedEventData::ParseRewards(const DataMap<MissionRewardsSet>& rewardsData)
{
    Rewards = IdListStringToDataList(DisplayedRewardIds, rewardsData);
}

void TimedEventDataParser::Parse(std::string_view data)
{
    if (data.empty()) {
        // Counts as loaded, but with no event there is no refresh time to add.
        SetData(nullptr);
    } else {
        ParseText(data);
    }
}

void TimedEventDataParser::Load(const Json& json)
{
    SetData(ReadRecord<TimedEventData>(json));
    // Must come before the refresh time is added, which uses EndDate.
    Data->ParseEndDate();
    PlayFab::PlayfabManager::Instance().AddEventDataRefreshTime(Data->EndDate);
    // Runs at once if the rewards are loaded, else when they arrive.
    Tables().MissionRewardsData.GetDataWhenAvailable({*this, &TimedEventDataParser::InitializeWithRewardsData});
}

void TimedEventDataParser::InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewardsData)
{
    // The event may have been replaced by null during the wait.
    if (Data) {
        Data->ParseRewards(rewardsData);
    }
}

} // namespace Qel::GameData
