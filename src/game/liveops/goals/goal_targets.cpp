#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::Goals {

// TODO(goals): the targets, the state goals, the rewards and the claim.
void Goal::SetData(std::shared_ptr<GameData::GoalData> data, const std::string& id)
{
    Id = id;
    GoalData = std::move(data);
}

void Goal::RollGoalValue()
{
    GoalValue = GoalData->ConditionMinValue;
}

void Goal::ClaimGoal() {}

void GoalsManager::CheckGoals() {}

} // namespace Qel::Goals
