#include "game/missions/rewards/mission_rewards_extensions.h"

#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/timed_events/event_hero_mission_reward.h"
#include "game/missions/rewards/reward_kinds.h"

namespace Qel::GameData::MissionRewardsExtensions {

Missions::RewardPtr ToMissionReward(const Missions::RewardRowPtr& row, bool ordinary)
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
    return nullptr;
}

} // namespace Qel::GameData::MissionRewardsExtensions
