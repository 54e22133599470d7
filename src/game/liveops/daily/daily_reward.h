// The days of the calendar and of the first week, and what each gives.
#pragma once

#include "game/gamedata/daily_rewards_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"

namespace Qel::Audio {
enum class SfxType : int;
}

namespace Qel::DailyRewards {

/// A hero who is already owned gets no line, so a day may have none.
class AggregatedDailyReward : public Missions::AggregatedMissionRewardsData {
public:
    explicit AggregatedDailyReward(std::shared_ptr<GameData::MissionRewardsSet> rewardsDataSet);

    /// If the storage cannot hold it all, the whole day goes by mail.
    void AwardRewards() const;

    const std::shared_ptr<GameData::MissionRewardsSet> RewardsDataSet;
};

/// A day of either track. Its tile shows the first line; without one, the answers are null, 0 and None.
class IDailyReward {
public:
    virtual ~IDailyReward() = default;

    virtual bool IsReadyForClaiming() const = 0;
    /// For the manager to call.
    void AwardRewards();

    std::shared_ptr<Missions::IMissionReward> GetFirstReward() const;
    int GetFirstRewardAmount() const;
    int GetFirstRewardLevel() const;
    GameData::RarityType GetFirstRewardRarity() const;
    Audio::SfxType GetClaimSfx() const;

    const int Day;
    bool IsCollected;
    const DailyRewards::AggregatedDailyReward AggregatedDailyReward;

protected:
    IDailyReward(int day, std::shared_ptr<GameData::MissionRewardsSet> rewards, bool isCollected);
};

class DailyReward : public IDailyReward {
public:
    DailyReward(int month, int day, const std::vector<GameData::DailyRewardsData>& rewardsData, bool isCollected);

    bool IsReadyForClaiming() const override;

    const int Month;
};

class FirstWeekDailyReward : public IDailyReward {
public:
    FirstWeekDailyReward(int day, const std::vector<GameData::FirstWeekDailyRewardsData>& rewardsData,
                         bool isCollected);

    bool IsReadyForClaiming() const override;
    GameData::ClassType GetFirstRewardClass() const;
    /// The id in the first row if that gives a hero, owned or not; else empty.
    std::string GetFirstRewardHero() const;

    const std::vector<GameData::FirstWeekDailyRewardsData> RewardsData;
};

} // namespace Qel::DailyRewards
