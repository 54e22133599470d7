// Hands out goals and counts their progress.
#pragma once

#include "game/gamedata/enums/goal_type.h"

#include <memory>
#include <string_view>

namespace Qel::Goals {

class Goal;

// TODO(goals): only what the tables ask for is here so far.
class GoalsManager {
public:
    static GoalsManager& Instance();

    /// Null when no such goal is active.
    std::shared_ptr<Goal> TryGetActiveGoal(std::string_view /*goalId*/) const { return nullptr; }
    void IterateGoalProgress(GameData::GoalConditionType, int /*amount*/, std::string_view /*target*/ = {}) {}
};

} // namespace Qel::Goals
