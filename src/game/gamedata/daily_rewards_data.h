// The rewards of the monthly calendar and of the first week. Months and days count from 1.
#pragma once

#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/mission_rewards_data.h"

namespace Qel::GameData {

struct DayRewardData {
    int Day = 0;
    std::string RewardId;
    RarityType RewardRarity{};
    RewardType Type{};
    int Count = 0;
    int Level = 0;
    QEL_JSON(Day, RewardId, RewardRarity, Type, Count, Level)

    MissionRewardsData ToRewardRow() const { return {{}, RewardId, RewardRarity, Type, Count, Level}; }
};

struct DailyRewardsData : DayRewardData {
    int Month = 0;
    QEL_JSON_DERIVED(DayRewardData, Month)
};

struct FirstWeekDailyRewardsData : DayRewardData {
    /// The class whose icon the day shows.
    ClassType Class{};
    QEL_JSON_DERIVED(DayRewardData, Class)
};

template <class Row>
using RewardsByDay = OrderedMap<int, std::vector<Row>>;

/// By month, then by day.
class DailyRewardsParser : public DataParser<OrderedMap<int, RewardsByDay<DailyRewardsData>>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

class FirstWeekDailyRewardsParser : public DataParser<RewardsByDay<FirstWeekDailyRewardsData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
