// Turns a reward row into the reward of its kind.
#pragma once

#include "game/missions/rewards/mission_reward.h"

namespace Qel::GameData::MissionRewardsExtensions {

/// Null for a type that has no kind.
Missions::RewardPtr ToMissionReward(const Missions::RewardRowPtr& row, bool ordinary);

} // namespace Qel::GameData::MissionRewardsExtensions
