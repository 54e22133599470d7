/*
 * Rebuilds the reward tiles of the current event from the game data, using the caller's list to
 * find and remove those of the call before.
 */
#include "game/liveops/timed_events/event_rewards.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"

namespace Qel::UI {

void SpawnEventRewards(SceneObject& root, ITooltipRoot& tooltips, std::vector<Ref<RewardItemUISmall>>& tiles)
{
    // The exchange empties the caller's list first, so it holds no destroyed tiles even when there
    // is no event and the function returns early.
    for (const Ref<RewardItemUISmall>& tile : std::exchange(tiles, {})) {
        // A tile may already be gone, for instance with its parent.
        if (tile) {
            tile->GetObject().DestroyAtOnce();
        }
    }
    const auto& event = GameData::Tables().TimedEventData.Data;
    if (!event) {
        root.SetActive(false);
        return;
    }
    const Missions::AggregatedMissionRewardsData rewards(event->Rewards, nullptr, false);
    root.SetActive(!rewards.Rewards.empty());
    for (const auto& line : rewards.Rewards) {
        Ref<RewardItemUISmall> tile = Template<RewardItemUISmall>::Own().Instantiate(root);
        tile->Show(line, &tooltips);
        tiles.push_back(tile);
    }
}

} // namespace Qel::UI
