/*
 * Flattens a mission's reward sets into the lines that a screen lists, each wrapping one reward
 * made from one row. Initialize sends the first-time set and then each ordinary set through
 * ProcessRewardSingle, which drops what cannot be given and appends the rest to Rewards. The lines
 * are a snapshot: whether a reward applies, and an item's level, are settled while they are built,
 * so a later change shows only once Initialize has run again.
 */
#include "game/missions/rewards/aggregated_mission_rewards_data.h"

#include "game/core/localization/localization_manager.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_rewards_extensions.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/mission_defaults.h"

#include <stdexcept>

namespace Qel::Missions {

using GameData::MissionRewardsSet;
using GameData::RewardType;

// The call inside is qualified because this member hides the free function of the same name. A
// null Reward answers false.
bool AggregatedMissionRewardData::IsHeroReward() const
{
    return Reward && Missions::IsHeroReward(*Reward);
}

std::string AggregatedMissionRewardData::DisplayedCount() const
{
    if (MinimumCount == MaximumCount) {
        return std::to_string(MinimumCount);
    }
    const std::string& key = GameSettingsHolder::Instance().MissionDefaults.missionRewardCountRangeFormatKey;
    return Format(LocalizationManager::Instance().GetText(key), MinimumCount, MaximumCount);
}

void AggregatedMissionRewardData::Apply(const RewardOccasion&)
{
    throw std::logic_error("Applying an aggregate mission reward is not valid.");
}

AggregatedMissionRewardsData::AggregatedMissionRewardsData(const std::vector<Rows>& rewards,
                                                           const Rows& firstTimeRewards, bool firstTimeCompleted)
{
    Initialize(rewards, firstTimeRewards, firstTimeCompleted);
}

void AggregatedMissionRewardsData::Initialize(const std::vector<Rows>& rewards, const Rows& firstTimeRewards,
                                              bool firstTimeCompleted)
{
    Rewards.clear();
    // These lines keep OrdinarySet at -1, since only the loop below assigns it.
    if (firstTimeRewards) {
        ProcessRewardSetFirstTime(*firstTimeRewards, firstTimeCompleted);
    }
    for (std::size_t set = 0; set < rewards.size(); ++set) {
        // Skipped rows make a set's number of lines unpredictable, so its start is remembered.
        // Sets that yield 2, 0 and 1 lines are tagged 0, 0 and 2: the tag is an index into
        // `rewards` and can have gaps.
        const std::size_t first = Rewards.size();
        ProcessRewardSet(*rewards[set]);
        for (std::size_t line = first; line < Rewards.size(); ++line) {
            Rewards[line]->OrdinarySet = static_cast<int>(set);
        }
    }
}

void AggregatedMissionRewardsData::ProcessRewardSetFirstTime(const MissionRewardsSet& rewardSet,
                                                             bool firstTimeCompleted)
{
    for (const auto& [id, row] : rewardSet.Data) {
        // After the first win heroes still pass here, and IsApplicable then drops those already
        // owned.
        if (!firstTimeCompleted || row->Type == RewardType::Hero || row->Type == RewardType::EventHero) {
            ProcessRewardSingle(row, false);
        }
    }
}

void AggregatedMissionRewardsData::ProcessRewardSet(const MissionRewardsSet& rewardSet)
{
    for (const auto& [id, row] : rewardSet.Data) {
        ProcessRewardSingle(row, true);
    }
}

void AggregatedMissionRewardsData::ProcessRewardSingle(const RewardRowPtr& row, bool ordinary)
{
    const RewardPtr reward = GameData::MissionRewardsExtensions::ToMissionReward(row, ordinary);
    if (!reward || !reward->IsApplicable()) {
        return;
    }
    // Both counts start equal, so DisplayedCount gives one number. The line shares the reward
    // object, so the level rolled below still reaches it.
    Rewards.push_back(std::make_shared<AggregatedMissionRewardData>(reward, row->Count, row->Count));
    // Old mail may hold an item that has left the table, and must still load.
    if (auto* item = dynamic_cast<ItemMissionReward*>(reward.get()); item && item->HasReward()) {
        item->Randomize();
    }
}

AggregatedMissionRewardsData::Rows AggregatedMissionRewardsData::ToRewardSet() const
{
    const auto rewardSet = std::make_shared<MissionRewardsSet>();
    for (const auto& line : Rewards) {
        // GetData is the source row, so a level that Randomize rolled, which lives in the reward,
        // does not enter the set.
        rewardSet->AddItem(line->GetData());
    }
    return rewardSet;
}

void AggregatedMissionRewardsData::ApplyInFull(Currency::GainType gainType) const
{
    // A grant can reach listeners that rebuild these very lines.
    for (const auto& line : Lines(Rewards)) {
        // The copied pointers keep each line alive even if Rewards is cleared during the loop. The
        // wrapped reward is called because the line's own Apply throws.
        line->Reward->ApplyInFull(gainType);
    }
}

} // namespace Qel::Missions
