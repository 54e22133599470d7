/*
 * Supplies the tooltip of a profile unlockable with the texts and progress of its required goal.
 * The goal is looked up anew on each call and nothing is cached, so the tooltip follows the goal
 * as it changes or stops being active.
 */
#include "game/gamedata/player_profile_unlockables_data.h"

#include "game/gamedata/goal_data.h"
#include "game/gamedata/table_reading.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::GameData {

std::string PlayerProfileUnlockablesData::GetTitle() const
{
    const auto goal = Goals::GoalsManager::Instance().TryGetActiveGoal(RequiredGoalId);
    return goal ? goal->GoalData->Title : "";
}

std::string PlayerProfileUnlockablesData::GetDescription() const
{
    const auto goal = Goals::GoalsManager::Instance().TryGetActiveGoal(RequiredGoalId);
    return goal ? goal->GoalData->Description : "";
}

std::vector<FormatArg> PlayerProfileUnlockablesData::GetDescriptionValues() const
{
    const auto goal = Goals::GoalsManager::Instance().TryGetActiveGoal(RequiredGoalId);
    if (!goal) {
        return {};
    }
    // Progress comes first and the target second, the order in which the description receives
    // them.
    return {goal->GetCurrentValue(), goal->GoalValue};
}

void PlayerProfileUnlockablesDataParser::Load(const Json& json)
{
    SetData(ReadRecords<PlayerProfileUnlockablesData>(json));
}

} // namespace Qel::GameData
