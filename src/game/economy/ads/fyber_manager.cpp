/*
 * Forwards the game's advert calls to a single shared implementation and keeps no state of its
 * own. Only ShowRewardedAd adds work: it wraps the caller's callback so that analytics, the grant
 * and the upload follow one another once the advert ends.
 */
#include "game/economy/ads/fyber_manager.h"

#include "foundation/singleton.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/economy/ads/fyber_manager_full_impl.h"
#include "game/missions/rules/mission_manager.h"

namespace Qel::Ads {
namespace {

/// The one implementation that every call of the facade goes to.
IFyberManagerImpl& FyberManagerImplementation()
{
    return Singleton<FyberManagerFullImpl>();
}

// Sends one event per entry, so two rewards make two events and an empty list makes none. The
// mission count is read at the moment of sending.
void ReportAdWatched(const AdWatchedAnalyticParams& reward)
{
    DevToDevManager::SendCustomEvent(
        "ad_watched", {{"reward_type", reward.RewardType},
                       {"currency", reward.RewardCurrency},
                       {"amount", reward.RewardAmount},
                       {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
}

} // namespace

void FyberManager::Initialize(const Settings::AdsSettings& settings)
{
    FyberManagerImplementation().Initialize(settings);
}

void FyberManager::SetUserId(const std::string& userId)
{
    FyberManagerImplementation().SetUserId(userId);
}

bool FyberManager::IsRewardedAdAvailable()
{
    return FyberManagerImplementation().IsRewardedAdAvailable();
}

void FyberManager::ShowRewardedAd(Callback<bool> callback, std::vector<AdWatchedAnalyticParams> analyticParams)
{
    // The lambda owns both the callback and the rewards, because the advert may end long after
    // this function has returned.
    auto onCompletion = [callback = std::move(callback), rewards = std::move(analyticParams)](bool rewarded) {
        // Reported before the callback runs, so missions_finished does not include missions that
        // the grant itself completes.
        for (const AdWatchedAnalyticParams& reward : rewards) {
            ReportAdWatched(reward);
        }
        // Must come before the sync below, which is there to upload what this call grants. If the
        // callback throws, the sync is not reached.
        callback(rewarded);
        // The network pays once and keeps no record of it: only the save does. What the handler gave goes up at once,
        // with the advert's count.
        if (rewarded) {
            PersistentGameState::Instance().TriggerSyncSoon();
        }
    };
    FyberManagerImplementation().ShowRewardedAd({AppOwner(), std::move(onCompletion)});
}

void FyberManager::ShowOfferWall()
{
    FyberManagerImplementation().ShowOfferWall();
}

void FyberManager::RequestForOfferWallRewards(Callback<int> amountCallback)
{
    FyberManagerImplementation().RequestForOfferWallRewards(std::move(amountCallback));
}

void FyberManager::ShowTestSuite()
{
    FyberManagerImplementation().ShowTestSuite();
}

} // namespace Qel::Ads
