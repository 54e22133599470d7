// Sells the offers, whatever they are paid with, and grants what they hold. It also keeps their timers: the one timed
// offer that is on show, and the cooldowns of those that were bought.
#pragma once

#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/store/iap/timed_offer.h"
#include "game/store/iap/timed_offer_reminder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct IAPData;
struct IAPRewardData;
} // namespace Qel::GameData

namespace Qel::IAP {

/// By offer id, in table order.
using Catalogue = OrderedMap<std::string, std::shared_ptr<GameData::IAPData>>;
using RewardTable = OrderedMap<std::string, std::shared_ptr<GameData::IAPRewardData>>;
using OfferList = std::vector<std::shared_ptr<GameData::IAPData>>;

/// An id that names no offer does nothing, and answers false.
class IAPManager : public Owner, public KeepsTimes {
public:
    static constexpr const char* IAPHeroSource = "iap_shop";
    /// Takes the currency's ISO code and the price.
    static constexpr const char* RealMoneyCostLocalizationKey = "iap.cost.realmoney";
    /// In seconds.
    static constexpr float TimerInterval = 1;

    static IAPManager& Instance();

    /// Connects the store, reads the timers from the save and sets them going.
    void Init(const Catalogue& catalogue, const RewardTable& rewards);
    void CleanUp();

    /// Takes the payment: through the store, by an advert, in a currency, or none. The grant follows when it is made.
    /// Does nothing for an offer that is bought out or that the player cannot afford.
    void BuyIAP(std::string_view id);
    /// Grants an offer that has been paid for, counts it, moves its timer on and uploads the save.
    void GiveIAP(std::string_view id);
    /// The contents alone. Resources, heroes and items may all overfill their storage.
    void GiveIAP(const GameData::IAPData& offer);
    void GiveIAPReward(const GameData::IAPRewardData& reward, const GameData::IAPData& offer);

    /// An empty record for an unknown id.
    std::shared_ptr<GameData::IAPRewardData> GetReward(std::string_view rewardId) const;
    /// Whether the shop shows the offer now.
    bool IsIAPActive(const GameData::IAPData& offer) const;
    bool IsOnDiscount(std::string_view id) const;

    /// Whether the offer's timer allows it; purchase limits are not looked at.
    bool CanIAPBePurchased(std::string_view id) const;
    bool CanIAPOfTypeBePurchased(GameData::IAPType type) const;
    bool CanAdLootboxBePurchased() const { return CanIAPOfTypeBePurchased(GameData::IAPType::AdLootbox); }
    bool IsDailyFreeAvailable() const;
    /// In seconds; 0 when a free chest can be had now, or never.
    float GetDailyLootboxTimeUntillReset() const;
    bool TimedOfferAvailable() const { return CurrentTimedOffer.has_value(); }
    /// The timed offer's turn and the cooldowns count the player's own time: a clock moved shifts their starts with the
    /// base's work.
    void ForEachTime(const EachKeptTime& each) override;
    void OnTimesMoved() override;

    // For anyone to read; only the manager changes them.
    Catalogue IAPItems;
    RewardTable IAPRewards;
    std::optional<TimedOffer> CurrentTimedOffer;
    /// The cooldowns by offer id. One that has run out stays.
    OrderedMap<std::string, TimedOffer> TimedIAPs;
    /// The timed offers that take turns until one is bought.
    OfferList TimedOfferRotation;

    TimedOfferReminder OfferReminder;

private:
    void BuyWithAdvert(const std::string& id);
    void BuyWithCurrency(const GameData::IAPData& offer);
    void ShowHeroPurchased(const GameData::IAPRewardData& reward, const GameData::IAPData& offer);

    bool IsCurrentTimedOffer(std::string_view id) const;
    void CheckIAPSaves();
    void LoadTimedOfferRotation();
    void SaveTimedOfferRotation() const;
    void TickTime();
    void RotateTimedOffer(bool purchased);
    bool TryGetNewTimedOffer();
    void StartTimedOffer(const GameData::IAPData& offer);
    void StartCooldown(const GameData::IAPData& offer);

    Subscription TickListener;
    /// A level-up that a purchase reached stands over the purchase's screen.
    Subscription LevelUpOverThePurchase;
};

} // namespace Qel::IAP
