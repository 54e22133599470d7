/*
 * Runs rewarded ads and the offer wall on top of the advert services. Initialize keeps the
 * settings, starts the network and requests the first rewarded ad; SetUserId then starts the offer
 * wall from those kept settings, so it has to come second. The end of a wall visit triggers a
 * currency request, and the amount in the response goes through AwardRunes into the premium
 * balance and the save.
 */
#include "game/economy/ads/fyber_manager_full_impl.h"

#include "foundation/log.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/economy/currency/currency_manager.h"
#include "services/services.h"

namespace Qel::Ads {

void FyberManagerFullImpl::Initialize(const Settings::AdsSettings& settings)
{
    AdsSettings = settings;
    Services::IAdverts& adverts = Services::Get().Adverts;
    adverts.Start(settings.FyberAppId.GetValue(),
                  {*this, [](const std::string& error) { Log::Error("Advert network: {}", error); }});
    // The listener is registered before the request goes out, so that it is in place for whatever
    // the request brings.
    RewardedAdListener = std::make_unique<FyberRewardedAdManager>(settings.FyberRewardedAdPlacementId.GetValue());
    adverts.SetRewardedListener(RewardedAdListener->MakeListener());
    adverts.Request(RewardedAdListener->PlacementId);
}

void FyberManagerFullImpl::SetUserId(const std::string& userId)
{
    Services::Get().Adverts.SetUserId(userId);
    StartOfferWall(userId);
}

bool FyberManagerFullImpl::IsRewardedAdAvailable() const
{
    // Before Initialize there is no listener, and the answer is false without asking the network.
    return RewardedAdListener && Services::Get().Adverts.IsAvailable(RewardedAdListener->PlacementId);
}

void FyberManagerFullImpl::ShowRewardedAd(Callback<bool> callback)
{
    if (!IsRewardedAdAvailable()) {
        callback(false);
        return;
    }
    AudioManager::Instance().SetAllSourcesMuted(true);
    // Both completions are queued before Show, so they are there however early the ad ends. The
    // second one undoes the muting above.
    RewardedAdListener->AdCompletion.push_back(std::move(callback));
    RewardedAdListener->AdCompletion.push_back({*this, [] { AudioManager::Instance().SetAllSourcesMuted(false); }});
    Services::Get().Adverts.Show(RewardedAdListener->PlacementId);
}

void FyberManagerFullImpl::ShowTestSuite()
{
    Services::Get().Adverts.ShowTestSuite();
}

void FyberManagerFullImpl::StartOfferWall(const std::string& userId)
{
    Services::IOfferWall& wall = Services::Get().OfferWall;
    wall.SetPrivacyConsent(false);
    wall.Start(AdsSettings.FyberOfferWallAppId.GetValue(), userId, AdsSettings.FyberOfferWallSecurityToken.GetValue());

    OfferwallManager = std::make_unique<FyberOfferwallManager>();
    const Services::OfferWallRequest request = OfferwallManager->MakeRequest();
    wall.RequestWall(request);

    // Built from the very request that was just sent, so the callback and the wall speak of the
    // same one.
    WallAdCallback = std::make_unique<FyberOfferWallAdCallback>(request);
    WallAdCallback->AdFinished.Subscribe(*this, [this] { RequestForOfferWallRewards({}); });
    WallCurrencyHandler = std::make_unique<FyberOfferWallVCHandler>();

    // A device's first response is discarded. It is used up now, so that it is not the one after the first visit.
    if (!FyberOfferWallVCHandler::HasReceivedFirstResponse()) {
        wall.RequestCurrency(WallCurrencyHandler->MakeRequest());
    }
}

void FyberManagerFullImpl::ShowOfferWall()
{
    if (OfferwallManager && OfferwallManager->Ad) {
        // The ad is taken out before it is shown, so each one is shown once; a second call does
        // nothing until the manager holds another ad.
        const Services::OfferWallAd ad = *std::exchange(OfferwallManager->Ad, std::nullopt);
        Services::Get().OfferWall.Show(ad, {}, {*WallAdCallback, &FyberOfferWallAdCallback::OnAdFinished});
    }
}

void FyberManagerFullImpl::RequestForOfferWallRewards(Callback<int> amountCallback)
{
    if (!WallCurrencyHandler) {
        return;
    }
    // Each request has a completion of its own, so that overlapping ones grant each response once.
    auto onAmount = [amountCallback = std::move(amountCallback)](int amount) {
        // The caller hears the amount before it is added, so a balance read inside the callback
        // does not include this reward yet.
        Guarded([&] { amountCallback(amount); });
        AwardRunes(amount);
    };
    Services::Get().OfferWall.RequestCurrency(WallCurrencyHandler->MakeRequest({*this, std::move(onAmount)}));
}

void FyberManagerFullImpl::AwardRunes(int rewardCount)
{
    CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::Premium, rewardCount, Currency::GainType::Offerwall,
                                            /*canOverflow*/ true);
    // The wall reports coins once and has forgotten them by now: only the save keeps them.
    if (rewardCount != 0) {
        PersistentGameState::Instance().TriggerSync();
    }
}

} // namespace Qel::Ads
