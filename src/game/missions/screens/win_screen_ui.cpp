#include "game/missions/screens/win_screen_ui.h"

#include "engine/scene/template.h"
#include "foundation/frame_time.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

void WinScreenUI::Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds,
                       bool isAdsButtonShown, float overrideProgress)
{
    Time::SetScale(1);
    BackToBaseHandler = std::move(backToBaseHandler);
    StarsCount = stars;
    StarThresholds = std::move(starThresholds);
    SpawnRewards(false);
    WatchAdButton->SetActive(Missions::MissionManager::Instance().GetCompletedMissionsCount() >= 2 &&
                             isAdsButtonShown && Ads::FyberManager::IsRewardedAdAvailable());
    RewardLayoutRoot->SetActive(false);
    // The auto-win shows how far its power carried it; a fight shows what the survivors earned.
    int shown = stars;
    if (overrideProgress >= 0 && !StarThresholds.empty()) {
        shown = 0;
        for (size_t i = 0; i < StarThresholds.size(); ++i) {
            if (StarThresholds[i] <= std::clamp(overrideProgress, 0.f, 1.f)) {
                shown = static_cast<int>(i) + 1;
            }
        }
    }
    Stars->SetStarCount(shown);
}

void WinScreenUI::SpawnRewards(bool extraReward)
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission || !mission->CurrentAttempt) {
        return;
    }
    const Missions::IMissionRewardSet& set = *mission->CurrentAttempt->Reward;
    // The advert grants the ordinary currencies again at the earned stars, so its row shows exactly those.
    const auto rewards = extraReward ? set.GetFilteredRewards(StarsCount, false, true)
                                     : set.GetFilteredRewards(StarsCount, !mission->IsCompleted(), false);
    SceneObject& root = extraReward ? *SpawnRootExtraReward : *SpawnRoot;
    auto& items = extraReward ? ExtraRewardItems : RewardItems;
    for (const auto& reward : rewards) {
        if (!reward->IsApplicable() || (extraReward && !reward->IsOrdinary())) {
            continue;
        }
        Ref<RewardItemUIAnimated> tile = Template<RewardItemUIAnimated>::Own().Instantiate(root);
        if (!extraReward) {
            reward->Randomize();
        }
        tile->SetRarity(reward->GetRarity());
        tile->Show(reward, this);
        items.push_back(tile);
    }
}

void WinScreenUI::WatchAd()
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    std::vector<Ads::AdWatchedAnalyticParams> entries;
    if (mission && mission->CurrentAttempt) {
        for (const auto& reward : mission->CurrentAttempt->Reward->GetRewards()) {
            if (reward->IsApplicable() && reward->IsOrdinary()) {
                entries.push_back({"doubling_win", reward->GetData().RewardId, reward->GetData().Count});
            }
        }
    }
    WatchAdButton->SetActive(false);
    Ads::FyberManager::ShowRewardedAd({*this, &WinScreenUI::OnAdWatched}, std::move(entries));
}

void WinScreenUI::OnAdWatched(bool watched)
{
    if (!watched) {
        WatchAdButton->SetActive(Ads::FyberManager::IsRewardedAdAvailable());
        return;
    }
    SpawnRewards(true);
    RewardLayoutRoot->SetActive(true);
    if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
        mission->ExtraReward = true;
    }
}

void WinScreenUI::BackToBase()
{
    if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
        Analytics::DevToDevManager::SendCustomEvent(
            "reward_claim", {{"mission_id", mission->GetId()}, {"was_completed", mission->IsCompleted()}});
    }
    const Callback<> handler = BackToBaseHandler;
    GetObject().Destroy();
    if (handler) {
        handler();
    }
}

} // namespace Qel::UI
