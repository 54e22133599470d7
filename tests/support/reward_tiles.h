// What the reward tiles of a screen say, as a player reads them in their row.
#pragma once

#include "engine/scene/scene_object.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/missions/rewards/mission_reward.h"

#include <string>
#include <vector>

namespace Qel::Testing {

/// The title of each tile of this kind under `screen`, in the order in which they stand, marked where the first win
/// alone gives it, as its star marks it.
template <class Tile>
std::vector<std::string> ShownRewards(const SceneObject& screen)
{
    std::vector<std::string> shown;
    for (const auto* tile : screen.GetComponentsInChildren<Tile>()) {
        const auto& reward = tile->GetReward();
        shown.push_back(reward->GetTitle() + (reward->IsOrdinary() ? "" : " (first win)"));
    }
    return shown;
}

} // namespace Qel::Testing
