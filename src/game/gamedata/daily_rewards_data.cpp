/*
 * Groups flat reward rows by day, and the calendar's by month first, before storing them whole.
 */
#include "game/gamedata/daily_rewards_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void DailyRewardsParser::Load(const Json& json)
{
    OrderedMap<int, RewardsByDay<DailyRewardsData>> months;
    for (const auto& row : FromJson<std::vector<DailyRewardsData>>(json)) {
        // The first row of a month or day creates its entry. Two rows for month 3, day 1 become
        // two rewards in months[3][1], in table order.
        months[row.Month][row.Day].push_back(row);
    }
    SetData(std::move(months));
}

void FirstWeekDailyRewardsParser::Load(const Json& json)
{
    RewardsByDay<FirstWeekDailyRewardsData> days;
    for (const auto& row : FromJson<std::vector<FirstWeekDailyRewardsData>>(json)) {
        days[row.Day].push_back(row);
    }
    SetData(std::move(days));
}

} // namespace Qel::GameData
