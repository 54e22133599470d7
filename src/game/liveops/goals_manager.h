// Hands out goals and counts their progress.
#pragma once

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
};

} // namespace Qel::Goals
