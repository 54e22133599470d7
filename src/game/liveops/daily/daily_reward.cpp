/*
 * Holds what a calendar day or a first-week day gives, and pays it out. A day's table rows become
 * one reward set, from which the aggregated reward makes the lines that are shown and applied.
 * Whether a day can be claimed is asked of DailyRewardsManager, which keeps the claim times; the
 * day itself holds just its collected flag. Paying does not check readiness, so the manager does
 * that before it calls AwardRewards.
 */
#include "game/liveops/daily/daily_reward.h"

#include "game/core/audio/sfx_type.h"
#include "game/economy/gain_type.h"
#include "game/economy/rewards/space_checker.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/social/mail/mail_manager.h"

#include <fmt/format.h>

namespace Qel::DailyRewards {
namespace {

// Works for the rows of either track, as both can turn themselves into a reward row. The set id
// given here replaces whatever the row carried.
template <class Row>
std::shared_ptr<GameData::MissionRewardsSet> ToRewardSet(const std::vector<Row>& rows, const std::string& setId)
{
    auto set = std::make_shared<GameData::MissionRewardsSet>();
    for (const Row& row : rows) {
        GameData::MissionRewardsData reward = row.ToRewardRow();
        reward.SetId = setId;
        set->AddItem(reward);
    }
    return set;
}

} // namespace

// The base is initialised before the member, so it has its own pointer to the set by the time the
// parameter is moved from.
AggregatedDailyReward::AggregatedDailyReward(std::shared_ptr<GameData::MissionRewardsSet> rewardsDataSet)
    : AggregatedMissionRewardsData({rewardsDataSet}, nullptr, false), RewardsDataSet(std::move(rewardsDataSet))
{
}

void AggregatedDailyReward::AwardRewards() const
{
    // Space is checked before anything is applied, so a day is never split between the storage and
    // the mail. The mail carries the set itself.
    if (!UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForAggregatedReward(*this)->IsSpaceAvailable()) {
        MailSystem::MailManager::Instance().SendMail(
            {.HeaderKey = "mail.dailyheader", .DescriptionKey = "mail.dailybody", .Rewards = RewardsDataSet});
        return;
    }
    ApplyInFull(Currency::GainType::DailyReward);
}

IDailyReward::IDailyReward(int day, std::shared_ptr<GameData::MissionRewardsSet> rewards, bool isCollected)
    : Day(day), IsCollected(isCollected), AggregatedDailyReward(std::move(rewards))
{
}

// The day counts as collected even when its rewards went by mail. The flag lives in memory; the
// saved progress is the manager's to move.
void IDailyReward::AwardRewards()
{
    AggregatedDailyReward.AwardRewards();
    IsCollected = true;
}

std::shared_ptr<Missions::IMissionReward> IDailyReward::GetFirstReward() const
{
    return AggregatedDailyReward.Rewards.empty() ? nullptr : AggregatedDailyReward.Rewards.front();
}

int IDailyReward::GetFirstRewardAmount() const
{
    const auto first = GetFirstReward();
    return first ? first->GetData().Count : 0;
}

int IDailyReward::GetFirstRewardLevel() const
{
    const auto first = GetFirstReward();
    return first ? first->GetData().Level : 0;
}

GameData::RarityType IDailyReward::GetFirstRewardRarity() const
{
    const auto first = GetFirstReward();
    return first ? first->GetData().RewardRarity : GameData::RarityType::None;
}

Audio::SfxType IDailyReward::GetClaimSfx() const
{
    const auto first = GetFirstReward();
    return first ? first->GetClaimSound() : Audio::SfxType::None;
}

// The set id joins month and day: month 3, day 15 gives "3_15". Days of the first week use the
// bare number, such as "5".
DailyReward::DailyReward(int month, int day, const std::vector<GameData::DailyRewardsData>& rewardsData,
                         bool isCollected)
    : IDailyReward(day, ToRewardSet(rewardsData, fmt::format("{0}_{1}", month, day)), isCollected), Month(month)
{
}

bool DailyReward::IsReadyForClaiming() const
{
    return DailyRewardsManager::Instance().IsReadyForClaiming(Month, Day);
}

FirstWeekDailyReward::FirstWeekDailyReward(int day, const std::vector<GameData::FirstWeekDailyRewardsData>& rewardsData,
                                           bool isCollected)
    : IDailyReward(day, ToRewardSet(rewardsData, std::to_string(day)), isCollected), RewardsData(rewardsData)
{
}

bool FirstWeekDailyReward::IsReadyForClaiming() const
{
    return DailyRewardsManager::Instance().FirstWeekRewardReadyForClaiming(Day);
}

GameData::ClassType FirstWeekDailyReward::GetFirstRewardClass() const
{
    return GetFirstReward() ? RewardsData.front().Class : GameData::ClassType::None;
}

std::string FirstWeekDailyReward::GetFirstRewardHero() const
{
    // Read from the table row and not from the reward lines, since a hero already owned has no
    // line there.
    const bool givesHero = !RewardsData.empty() && RewardsData.front().Type == GameData::RewardType::Hero;
    return givesHero ? RewardsData.front().RewardId : std::string();
}

} // namespace Qel::DailyRewards
