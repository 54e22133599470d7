// The hero that a timed event gives, at about the level of the player's best.
#pragma once

#include "game/missions/rewards/reward_kinds.h"

namespace Qel::TimedEvents {

class EventHeroMissionReward : public Missions::HeroMissionReward {
public:
    using HeroMissionReward::HeroMissionReward;

private:
    int GetJoiningLevel() const override;
};

} // namespace Qel::TimedEvents
