// Drives the advert network for FyberManager, whose header says what each operation does.
#pragma once

#include "game/economy/ads/fyber_listeners.h"
#include "game/ui/settings/ads_settings.h"

#include <memory>

namespace Qel::Ads {

class IFyberManagerImpl {
public:
    virtual ~IFyberManagerImpl() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Initialize(const Settings::AdsSettings& settings) = 0;
    virtual void ShowRewardedAd(Callback<bool> callback) = 0;
    virtual void ShowTestSuite() = 0;
    virtual void ShowOfferWall() = 0;
    virtual void RequestForOfferWallRewards(Callback<int> amountCallback) = 0;
    virtual bool IsRewardedAdAvailable() const = 0;
};

// The pointers start out null: Initialize fills RewardedAdListener, and StartOfferWall fills the
// other three together. That is why ShowOfferWall may use WallAdCallback after testing
// OfferwallManager alone. Passing itself as Owner ties the callbacks to this object.
class FyberManagerFullImpl final : public IFyberManagerImpl, public Owner {
public:
    void SetUserId(const std::string& userId) override;
    void Initialize(const Settings::AdsSettings& settings) override;
    void ShowRewardedAd(Callback<bool> callback) override;
    void ShowTestSuite() override;
    void ShowOfferWall() override;
    void RequestForOfferWallRewards(Callback<int> amountCallback) override;
    bool IsRewardedAdAvailable() const override;

private:
    void StartOfferWall(const std::string& userId);
    static void AwardRunes(int rewardCount);

    // Kept from Initialize because SetUserId brings only the user's id, while starting the wall
    // also takes an app id and a token.
    Settings::AdsSettings AdsSettings;
    std::unique_ptr<FyberRewardedAdManager> RewardedAdListener;
    std::unique_ptr<FyberOfferwallManager> OfferwallManager;
    std::unique_ptr<FyberOfferWallAdCallback> WallAdCallback;
    std::unique_ptr<FyberOfferWallVCHandler> WallCurrencyHandler;
};

} // namespace Qel::Ads
