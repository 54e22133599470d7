/*
 * Supplies what the kinds of reward inherit. Apply checks that the reward may be given and that
 * its row names something, then calls the kind's Award once per unit; RecordEarned lets an Award
 * report what it gave. AmountMissionReward replaces that loop, since its count is an amount.
 */
#include "game/missions/rewards/mission_reward.h"

#include "foundation/debug_logger.h"
#include "game/core/audio/sfx_type.h"
#include "game/gamedata/mission_rewards_data.h"

#include <algorithm>

namespace Qel::Missions {

std::string MissionReward::DisplayedCount() const
{
    return std::to_string(Data->Count);
}

void MissionReward::Apply(const RewardOccasion& occasion)
{
    if (!IsApplicable()) {
        return;
    }
    if (!HasReward()) {
        DebugLogger::LogWarningFormat("Cannot award {0}. It does not exist", Data->RewardId);
        return;
    }
    // A count of 3 makes three Award calls; zero or less makes none.
    for (int unit = 0; unit < Data->Count; ++unit) {
        Award(occasion);
    }
}

GameData::RarityType MissionReward::GetRarity() const
{
    return Data->RewardRarity;
}

int MissionReward::GetLevel() const
{
    return Data->Level;
}

SfxType MissionReward::GetClaimSound() const
{
    return SfxType::RewardClaim;
}

std::string MissionReward::GetSource(Currency::GainType gainType)
{
    switch (gainType) {
    case Currency::GainType::Goal:
        return "goal";
    case Currency::GainType::DailyReward:
        return "daily_reward";
    default:
        return "mission";
    }
}

void MissionReward::RecordEarned(const RewardOccasion& occasion, std::string_view name, int count)
{
    if (occasion.Earned) {
        // Adds to an earlier entry of the same name, and stops at the limit of int instead of
        // overflowing.
        occasion.Earned->Set(name, SaturatingAdd(occasion.Earned->GetOr(name), count));
    }
}

std::vector<RewardPtr> InShownOrder(std::vector<RewardPtr> rewards)
{
    // Stability keeps the row order within both groups: ordinary A, first-time B, ordinary C
    // becomes B, A, C.
    std::ranges::stable_partition(rewards, [](const RewardPtr& reward) { return !reward->IsOrdinary(); });
    return rewards;
}

} // namespace Qel::Missions
