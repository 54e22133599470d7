/*
 * Maps a row's type to the class that shows and grants it, and uses the same mapping to test
 * whether a row names something real. Both functions read the row at once, so it must not be null.
 */
#include "game/missions/rewards/mission_rewards_extensions.h"

#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/timed_events/event_hero_mission_reward.h"
#include "game/missions/rewards/reward_kinds.h"

#include <stdexcept>

namespace Qel::GameData::MissionRewardsExtensions {

std::shared_ptr<Missions::MissionReward> ToMissionReward(const Missions::RewardRowPtr& row, bool ordinary)
{
    using namespace Missions;
    switch (row->Type) {
    case RewardType::Item:
        return std::make_shared<ItemMissionReward>(row, ordinary);
    case RewardType::Hero:
        return std::make_shared<HeroMissionReward>(row, ordinary);
    case RewardType::Resources:
        return std::make_shared<ResourceMissionReward>(row, ordinary);
    case RewardType::Lootbox:
        return std::make_shared<LootboxMissionReward>(row, ordinary);
    case RewardType::Experience:
        return std::make_shared<ExperienceMissionReward>(row, ordinary);
    case RewardType::EventHero:
        return std::make_shared<TimedEvents::EventHeroMissionReward>(row, ordinary);
    }
    // Reached by a type value that no case lists; callers have to check for it.
    return nullptr;
}

bool IsKnown(const Missions::RewardRowPtr& row)
{
    try {
        // The reward is built only to be questioned. A currency's HasReward is true for any
        // instance, so a bad currency id shows itself solely by the constructor's exception. Other
        // exception types pass through to the caller.
        const std::shared_ptr<Missions::MissionReward> reward = ToMissionReward(row, true);
        return reward && reward->HasReward();
    } catch (const std::invalid_argument&) {
        // No currency of that name.
        return false;
    }
}

} // namespace Qel::GameData::MissionRewardsExtensions
