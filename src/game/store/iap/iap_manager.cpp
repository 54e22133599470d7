// Paying for offers and granting them. The manager's timers are in iap_timers.cpp.
#include "game/store/iap/iap_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/events/core_events.h"
#include "game/events/store_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/store/iap/offer_rotation.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/ui/notifications/ui_notification_manager.h"

namespace Qel::IAP {

using Currency::CurrencyType;
using GameData::IAPData;
using GameData::IAPRewardData;

namespace {

void GrantResourceRewards(const IAPRewardData& reward)
{
    const std::pair<CurrencyType, int> amounts[] = {
        {CurrencyType::Premium, reward.Premium},
        {CurrencyType::Materials, reward.Materials},
        {CurrencyType::Food, reward.Food},
        {CurrencyType::TrainingSupplies, reward.TrainingSupplies},
        {CurrencyType::Trophies, reward.Trophies},
        {CurrencyType::CommonDust, reward.CommonDust},
        {CurrencyType::RareDust, reward.RareDust},
        {CurrencyType::EpicDust, reward.EpicDust},
        {CurrencyType::LegendaryDust, reward.LegendaryDust},
        {CurrencyType::FriendCoins, reward.FriendCoins},
    };
    for (const auto& [currency, amount] : amounts) {
        if (amount > 0) {
            CurrencyManager::Instance().AddCurrency(currency, amount, Currency::GainType::Purchase,
                                                    /*canOverflow*/ true);
        }
    }
}

void GiveLevelRewards(const IAPRewardData& reward)
{
    if (reward.PlayerLevel > 0) {
        PlayerLevelManager::Instance().AddExperience(reward.GetXPAmountRewarded());
    }
    BuildingManager& buildings = BuildingManager::Instance();
    const auto council = buildings.GetCouncilBuilding();
    // The council is only ever raised: a reward of level 5 lifts a council at 3 to 5 and leaves
    // one at 5 or 7 alone. Without a council nothing happens.
    if (reward.CouncilLevel > 0 && council && council->Data->Level < reward.CouncilLevel) {
        buildings.ForceUpgradeBuildingToLevel(council, reward.CouncilLevel);
    }
}

} // namespace

IAPManager& IAPManager::Instance()
{
    return Singleton<IAPManager>();
}

void IAPManager::Init(const Catalogue& catalogue, const RewardTable& rewards)
{
    // Ends the timer of an earlier Init, so that a second call does not leave two running. It
    // starts again as the last step, when the tables are set and the saves have been checked.
    CleanUp();
    IAPItems = catalogue;
    IAPRewards = rewards;
    // The screens that show a store's price learn of it by message, whichever of them is open.
    IAPStoreManager::Instance().AddOnInitialized({*this, [] { Bus::Publish(Events::IAPStoreInitialized{}); }});
    IAPStoreManager::Instance().Init();
    CheckIAPSaves();
    TickListener = Timer::Every(*this, TimerInterval, &IAPManager::TickTime);
}

void IAPManager::CleanUp()
{
    TickListener.Dispose();
}

// Unknown and used-up offers are ignored without a message. The branches go by precedence: a store
// product goes to the store whatever currency price it carries, then come adverts, currency and
// plain gifts.
void IAPManager::BuyIAP(std::string_view id)
{
    const auto offer = IAPItems.GetOr(id);
    if (!offer || offer->PurchasesMaxedOut()) {
        return;
    }
    // A free offer and an advert chest cool down once had; a second tap meanwhile gets nothing more.
    const bool isFree =
        !offer->IsStoreProduct() && (offer->Type == GameData::IAPType::AdLootbox ||
                                     offer->CurrencyType == CurrencyType::None || offer->CurrencyPrice <= 0);
    if (isFree && !CanIAPBePurchased(id)) {
        return;
    }
    if (offer->IsStoreProduct()) {
        // This only asks the store; nothing is granted in this branch. A discount is sold as a
        // product of its own, under its own id.
        IAPStoreManager::Instance().BuyProductID(IsOnDiscount(id) ? IAPStoreManager::GetDiscountId(id) : offer->ID);
    } else if (offer->Type == GameData::IAPType::AdLootbox) {
        BuyWithAdvert(offer->ID);
    } else if (offer->CurrencyType != CurrencyType::None) {
        BuyWithCurrency(*offer);
    } else {
        GiveIAP(offer->ID);
    }
}

// The advert may end after this call has returned, so the callback holds its own copy of the id
// and GiveIAP looks the offer up again. An advert that was not rewarded grants nothing.
void IAPManager::BuyWithAdvert(const std::string& id)
{
    const auto onFinished = [this, id](bool wasRewarded) {
        if (wasRewarded) {
            GiveIAP(id);
            UI::UINotificationManager::Instance().Refresh();
        }
    };
    Ads::FyberManager::ShowRewardedAd({*this, onFinished}, {{"ad_chest", id, 1}});
}

void IAPManager::BuyWithCurrency(const IAPData& offer)
{
    CurrencyManager& wallet = CurrencyManager::Instance();
    // Worked out once, so that the price checked is the price paid even if the discount runs out
    // in between.
    const int price = IsOnDiscount(offer.ID) ? offer.CurrencyPriceDiscount : offer.CurrencyPrice;
    if (wallet.CanAfford(offer.CurrencyType, price)) {
        wallet.PayCurrency(offer.CurrencyType, price, Currency::PurchaseType::IAPPurchase, offer.ID);
        GiveIAP(offer.ID);
    }
}

// Expects an offer that is already paid for: limits and cool-downs are checked in BuyIAP, not
// here.
void IAPManager::GiveIAP(std::string_view id)
{
    const auto offer = IAPItems.GetOr(id);
    if (!offer) {
        return;
    }
    if (offer->ShouldTrackPurchasesAmount()) {
        offer->TrackPurchase();
    }
    GiveIAP(*offer);
    if (TakesTurns(*offer)) {
        // A purchase can finish after the turn has passed to another offer, which then keeps its
        // turn. Offers that take turns get no cool-down here, even with a Duration.
        if (IsCurrentTimedOffer(offer->ID)) {
            RotateTimedOffer(true);
        }
    } else if (offer->Duration > 0) {
        StartCooldown(*offer);
    }
    // Last, so that the upload carries the count, the reward and the new turn or cool-down
    // together.
    PersistentGameState::Instance().TriggerSync();
}

void IAPManager::GiveIAP(const IAPData& offer)
{
    if (const auto reward = IAPRewards.GetOr(offer.RewardId)) {
        GiveIAPReward(*reward, offer);
    }
}

void IAPManager::GiveIAPReward(const IAPRewardData& reward, const IAPData& offer)
{
    // A reward with items but no heroes takes the second way too, which also opens the purchase
    // screen. Lootboxes are given after either.
    if (reward.Heroes.empty() && reward.Items.empty()) {
        GrantResourceRewards(reward);
        GiveLevelRewards(reward);
    } else {
        ShowHeroPurchased(reward, offer);
    }
    for (const std::string& lootboxId : reward.LootboxIds) {
        LootboxManager::Instance().GiveLootbox(lootboxId, offer);
    }
}

void IAPManager::ShowHeroPurchased(const IAPRewardData& reward, const IAPData& offer)
{
    for (const auto& item : reward.Items) {
        Item::ItemManager::Instance().TryCreateAndAddItem(item->GetId(), item->GetLevel(), item->GetRarity(), "offer",
                                                          /*overflow*/ true);
        item->CleanUp();
    }

    // The refunds go onto a copy, because the reward comes from the table and would carry them
    // into the next purchase. With a Premium of 50 and a refund of 100, two heroes already owned
    // make 250, which is also what the popup receives.
    const auto granted = std::make_shared<IAPRewardData>(reward);
    for (const auto& hero : reward.Heroes) {
        if (SaveData::Instance().ContainsHero(hero->GetId())) {
            granted->Premium += GameData::Configuration().HeroIAPPremiumRefund;
        } else {
            Hero::HeroManager::Instance().TryCreateAndAddHero(hero->GetId(), hero->GetLevel(), IAPHeroSource,
                                                              /*isNew*/ true, /*ignoreStorageCap*/ true);
        }
        hero->CleanUp();
    }
    GrantResourceRewards(*granted);
    // The levels go up in the purchase's upload with the rest. A level-up that they open stands over the purchase's
    // screen, which opens after it.
    GiveLevelRewards(*granted);
    UI::IAPInfoPopup::Create(
        {.IapID = offer.ID,
         .OnCreate = {*this,
                      [this] { UI::PlayerLevelUpPopup::ComeOverTheScreensOpening(*this, LevelUpOverThePurchase); }},
         .IsPurchased = true,
         .ShowFullScreen = true,
         .Reward = granted});
}

// Never null: an unknown id gives a fresh default reward, so a caller can read it without a check.
std::shared_ptr<IAPRewardData> IAPManager::GetReward(std::string_view rewardId) const
{
    const auto reward = IAPRewards.GetOr(rewardId);
    return reward ? reward : std::make_shared<IAPRewardData>();
}

bool IAPManager::IsIAPActive(const IAPData& offer) const
{
    if (offer.PurchasesMaxedOut()) {
        return false;
    }
    // For these the turn alone decides, and an event that they may name is not looked at.
    if (TakesTurns(offer)) {
        return IsCurrentTimedOffer(offer.ID);
    }
    // An event's offer is active only while that very event is the current one; with no event it
    // is not.
    const auto& event = GameData::Tables().TimedEventData.Data;
    return !offer.IsEventIAP() || (event && event->EventId == offer.TargetEventId);
}

bool IAPManager::IsOnDiscount(std::string_view id) const
{
    const auto offer = IAPItems.GetOr(id);
    // An end equal to the server's time already counts as over.
    if (!offer || offer->DiscountEndTime <= PlayfabManager::Instance().ServerTime) {
        return false;
    }
    // A currency discount without a product of its own needs only the end time. The rest also need
    // the store to know the discount product, so BuyIAP does not ask for one that it lacks.
    const bool isCurrencyDiscount = !offer->IsStoreProduct() && !offer->HasDiscountProduct();
    return isCurrencyDiscount || IAPStoreManager::Instance().GetProductInfo(IAPStoreManager::GetDiscountId(id));
}

} // namespace Qel::IAP
