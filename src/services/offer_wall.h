// The advert network's offer wall, on which the player earns coins that the game turns into gems.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Services {

enum class AdFormat { OfferWall, RewardedVideo, Interstitial };

/// A wall that is ready to be shown.
struct OfferWallAd {
    AdFormat Format = AdFormat::OfferWall;
};

/// Can be kept and sent again.
struct OfferWallRequest {
    bool CloseOnRedirect = false;
    Callback<const OfferWallAd&> OnAdAvailable;
    Callback<AdFormat> OnAdNotAvailable;
    Callback<const std::string&> OnRequestError;
};

struct OfferWallAdResult {
    AdFormat Format = AdFormat::OfferWall;
    bool Succeeded = true;
    std::string Message;
};

struct VirtualCurrencyResponse {
    /// Earned since the last response.
    double DeltaOfCoins = 0;
    std::string LatestTransactionId;
    std::string CurrencyId;
    std::string CurrencyName;
};

struct VirtualCurrencyError {
    std::string Type;
    std::string Code;
    std::string Message;
};

struct VirtualCurrencyRequest {
    bool NotifyUserOnReward = false;
    Callback<const VirtualCurrencyResponse&> OnSuccess;
    Callback<const VirtualCurrencyError&> OnError;
    Callback<const std::string&> OnRequestError;
};

class IOfferWall {
public:
    virtual ~IOfferWall() = default;

    virtual void SetPrivacyConsent(bool given) = 0;
    /// Requests made before this end in OnRequestError.
    virtual void Start(const std::string& appId, const std::string& userId, const std::string& securityToken) = 0;

    virtual void RequestWall(const OfferWallRequest& request) = 0;
    /// `onFinished` comes when the player has closed the wall, or it could not be shown.
    virtual void Show(const OfferWallAd& ad, Callback<> onStarted, Callback<const OfferWallAdResult&> onFinished) = 0;
    /// Each coin is reported once.
    virtual void RequestCurrency(const VirtualCurrencyRequest& request) = 0;
};

} // namespace Qel::Services
