/*
 * Builds the callback sets handed to the advert services and turns their events into game results.
 * A rewarded video ends in Complete, which passes the outcome to the waiting AdCompletion
 * callbacks. For the offer wall, one class holds the wall received, another asks for the next when
 * one finishes, and a third turns the currency response into a whole number of coins.
 */
#include "game/economy/ads/fyber_listeners.h"

#include "foundation/debug_logger.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/save/save_data.h"
#include "services/services.h"

#include <utility>

namespace Qel::Ads {

using Services::AdFormat;

Services::RewardedListener FyberRewardedAdManager::MakeListener()
{
    using Analytics::AppsFlyerAdType;
    Services::RewardedListener listener;
    listener.OnShow = {*this, [] { AppsFlyerManager::RecordAdShown(AppsFlyerAdType::RewardedVideo); }};
    listener.OnClick = {*this, [] { AppsFlyerManager::RecordAdClick(AppsFlyerAdType::RewardedVideo); }};
    // An advert that fails to show ends the same way as one left unrewarded, so those waiting
    // still get an answer.
    listener.OnShowFailure = {*this, [this] { Complete(false); }};
    listener.OnCompletion = {*this, [this](const std::string&, bool rewarded) { Complete(rewarded); }};
    return listener;
}

void FyberRewardedAdManager::Complete(bool rewarded)
{
    // The list is emptied before the first call: a callback added by a handler waits for the next
    // advert, and a second ending event finds nobody left to tell.
    for (const Callback<bool>& callback : std::exchange(AdCompletion, {})) {
        // A handler that throws must not leave the game muted.
        Guarded([&] { callback(rewarded); });
    }
}

Services::OfferWallRequest FyberOfferwallManager::MakeRequest()
{
    const auto onAvailable = [this](const Services::OfferWallAd& ad) {
        // Events for other formats must not replace or clear the stored wall.
        if (ad.Format == AdFormat::OfferWall) {
            Ad = ad;
        }
    };
    const auto onNotAvailable = [this](AdFormat format) {
        if (format == AdFormat::OfferWall) {
            Ad.reset();
        }
    };
    return {.CloseOnRedirect = true,
            .OnAdAvailable = {*this, onAvailable},
            .OnAdNotAvailable = {*this, onNotAvailable},
            .OnRequestError = {*this, &DebugLogger::LogError}};
}

void FyberOfferWallAdCallback::OnAdFinished()
{
    // The request goes first, so the next wall has already been asked for when the handlers run.
    Services::Get().OfferWall.RequestWall(Requester);
    AdFinished.Emit();
}

bool FyberOfferWallVCHandler::HasReceivedFirstResponse()
{
    return SaveData::GetLocalBool(FirstFyberVCCReceivedKey);
}

Services::VirtualCurrencyRequest FyberOfferWallVCHandler::MakeRequest(Callback<int> requestCompletion)
{
    const auto onSuccess = [requestCompletion](const Services::VirtualCurrencyResponse& response) {
        const bool isFirst = !HasReceivedFirstResponse();
        if (isFirst) {
            // Set before the completion runs, so a request made from inside it already counts as a
            // later one. Errors leave the flag alone.
            SaveData::SetLocalBool(FirstFyberVCCReceivedKey, true);
        }
        // Halves go to the even neighbour: 2.5 coins become 2, and 3.5 become 4.
        requestCompletion(isFirst ? 0 : RoundHalfEven(response.DeltaOfCoins));
    };
    const auto onRequestError = [requestCompletion](const std::string& description) {
        DebugLogger::LogError(description);
        requestCompletion(0);
    };
    const auto onError = [onRequestError](const Services::VirtualCurrencyError& error) {
        onRequestError(error.Message);
    };
    // Read when the request is built, so one made before the first response keeps false even if
    // that response arrives meanwhile.
    return {.NotifyUserOnReward = HasReceivedFirstResponse(),
            .OnSuccess = {*this, onSuccess},
            .OnError = {*this, onError},
            .OnRequestError = {*this, onRequestError}};
}

} // namespace Qel::Ads
