// The game's door to the advert network: rewarded videos, and the offer wall whose coins become gems.
#pragma once

#include "foundation/callback.h"

#include <string>
#include <vector>

namespace Qel::Settings {
struct AdsSettings;
}

namespace Qel::Ads {

/// What an advert pays, as analytics is told.
struct AdWatchedAnalyticParams {
    std::string RewardType;
    std::string RewardCurrency;
    int RewardAmount = 0;
};

/// Before Initialize no advert is available, and before SetUserId the offer wall does nothing.
class FyberManager {
public:
    using AdWatchedAnalyticParams = Ads::AdWatchedAnalyticParams;

    static void Initialize(const Settings::AdsSettings& settings);
    /// Starts the offer wall for that player, anew each time.
    static void SetUserId(const std::string& userId);

    static bool IsRewardedAdAvailable();
    /// `callback` learns whether the reward was earned; with no advert ready, at once. The game is silent meanwhile.
    /// What it grants for an earned reward is uploaded on the next frame.
    static void ShowRewardedAd(Callback<bool> callback, std::vector<AdWatchedAnalyticParams> analyticParams = {});

    /// Closing the wall collects its earnings.
    static void ShowOfferWall();
    static void RequestForOfferWallRewards(Callback<int> amountCallback = {});
    /// The network's screen for checking that adverts are wired up.
    static void ShowTestSuite();
};

} // namespace Qel::Ads
