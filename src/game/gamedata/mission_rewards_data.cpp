/*
 * Scales the counts of resource rewards, either into a new set or in place, and restores them from
 * a remembered count. ModifyRewards stores each count just before it scales the row, and
 * ResetRewards reads it back.
 */
#include "game/gamedata/mission_rewards_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

MissionRewardsData MissionRewardsData::Copy() const
{
    MissionRewardsData copy = *this;
    copy.OriginalCount.reset();
    return copy;
}

void MissionRewardsData::GenerateHardModeRewards(const MissionRewardsData& source, float multiplier)
{
    // The assignment also copies the source's OriginalCount. The row keeps its own instead, so a
    // scaled source does not pass its memory on.
    const std::optional<int> remembered = OriginalCount;
    *this = source;
    OriginalCount = remembered;
    if (Type == RewardType::Resources) {
        // Halves go to the even number: 5 at 1.5 is 7.5 and gives 8, 5 at 0.5 is 2.5 and gives 2.
        Count = RoundHalfEven(static_cast<float>(Count) * multiplier);
    }
}

void MissionRewardsData::ResetRewards()
{
    // The memory stays after a reset, so repeating it changes nothing; a row never scaled in place
    // keeps its count.
    Count = OriginalCount.value_or(Count);
}

void MissionRewardsSet::GenerateHardModeRewards(const MissionRewardsSet& source, float multiplier)
{
    for (const auto& [id, row] : source.Data) {
        Data.Add(id, std::make_shared<MissionRewardsData>())->GenerateHardModeRewards(*row, multiplier);
    }
}

void MissionRewardsSet::ModifyRewards(float multiplier)
{
    for (const auto& [id, row] : Data) {
        row->OriginalCount = row->Count;
        row->GenerateHardModeRewards(*row, multiplier);
    }
}

void MissionRewardsSet::ResetRewards()
{
    for (const auto& [id, row] : Data) {
        row->ResetRewards();
    }
}

void MissionRewardsDataParser::Load(const Json& json)
{
    Publish(ProcessParsedData<MissionRewardsSet>(json, &MissionRewardsData::SetId));
}

} // namespace Qel::GameData
