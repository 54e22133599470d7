// One goal that the player is working on.
#pragma once

#include <memory>

namespace Qel::GameData {
struct GoalData;
}

namespace Qel::Goals {

// TODO(goals): only what the tables ask for is here so far.
class Goal {
public:
    int GetCurrentValue() const { return 0; }

    std::shared_ptr<GameData::GoalData> Data;
    int GoalValue = 0;
};

} // namespace Qel::Goals
