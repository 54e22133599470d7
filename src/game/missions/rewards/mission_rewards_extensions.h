// Turns a reward row into the reward of its kind.
#pragma once

#include "game/missions/rewards/mission_reward.h"

namespace Qel::GameData::MissionRewardsExtensions {

/// Null for a type that has no kind.
std::shared_ptr<Missions::MissionReward> ToMissionReward(const Missions::RewardRowPtr& row, bool ordinary);

/// Whether the game can give what the row names: a currency that it has, or an id of its tables. A row of the server's
/// or another player's, of a later game or of none, may name nothing.
bool IsKnown(const Missions::RewardRowPtr& row);

} // namespace Qel::GameData::MissionRewardsExtensions
