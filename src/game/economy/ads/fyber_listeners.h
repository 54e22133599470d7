// The receivers of the advert network's callbacks.
#pragma once

#include "foundation/signal.h"
#include "services/adverts.h"
#include "services/offer_wall.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Qel::Ads {

class FyberRewardedAdManager : public Owner {
public:
    explicit FyberRewardedAdManager(std::string placementId) : PlacementId(std::move(placementId)) {}

    Services::RewardedListener MakeListener();

    const std::string PlacementId;
    /// Each is told once whether the advert on show earned its reward.
    std::vector<Callback<bool>> AdCompletion;

private:
    void Complete(bool rewarded);
};

class FyberOfferwallManager : public Owner {
public:
    Services::OfferWallRequest MakeRequest();

    /// Received, and not shown yet.
    std::optional<Services::OfferWallAd> Ad;
};

class FyberOfferWallAdCallback : public Owner {
public:
    explicit FyberOfferWallAdCallback(Services::OfferWallRequest requester) : Requester(std::move(requester)) {}

    /// Asks for the next wall, and then raises AdFinished.
    void OnAdFinished();

    Signal<> AdFinished;

private:
    Services::OfferWallRequest Requester;
};

class FyberOfferWallVCHandler : public Owner {
public:
    /// A preference of the device.
    static constexpr std::string_view FirstFyberVCCReceivedKey = "FirstFyberVCCReceived";

    static bool HasReceivedFirstResponse();

    /// `requestCompletion` gets the whole coins earned: 0 after an error, and for a device's first response.
    Services::VirtualCurrencyRequest MakeRequest(Callback<int> requestCompletion = {});
};

} // namespace Qel::Ads
