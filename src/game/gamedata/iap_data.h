// The offers of the store: their prices, limits, timers and looks.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/date_time.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/iap_type.h"

namespace Qel::Services {
struct ProductMetadata;
}

namespace Qel::GameData {

struct IAPData {
    std::string ID;
    std::string AppleId;
    std::string GooglePlayId;
    std::string AppleIdDiscount;
    std::string GooglePlayIdDiscount;
    /// What the offer holds: a key of the IAP reward table.
    std::string RewardId;
    /// Of the offer's timer, in seconds; 0 for none.
    float Duration = 0;
    /// 0 for no limit.
    int MaxPurchaseCount = 0;
    /// The worth by which timed offers are ordered.
    float VirtualPrice = 0;
    TextKey Title;
    std::string Icon;
    std::string IconNotCropped;
    IAPType Type{};
    TextKey BadgeText;
    std::string BadgePrefab;
    std::string BackgroundSprite;
    Currency::CurrencyType CurrencyType{};
    int CurrencyPrice = 0;
    int CurrencyPriceDiscount = 0;
    std::string InfoPopupContentPrefab;
    std::string OfferPackContentPrefab;
    TextKey ContextualOfferDescription;
    std::string ContextualOfferBG;
    TextKey Description;
    DateTime DiscountEndTime;
    std::string TargetEventId;
    std::string ShopUIEntryPrefab;
    bool ShowHighlightParticles = false;
    QEL_JSON(AppleId, GooglePlayId, AppleIdDiscount, GooglePlayIdDiscount, RewardId, Duration, MaxPurchaseCount,
             VirtualPrice, Title, Icon, IconNotCropped, Type, BadgeText, BadgePrefab, BackgroundSprite, CurrencyType,
             JsonAs("PremiumPrice", CurrencyPrice), JsonAs("PremiumPriceDiscount", CurrencyPriceDiscount),
             InfoPopupContentPrefab, OfferPackContentPrefab, ContextualOfferDescription, ContextualOfferBG, Description,
             DiscountEndTime, TargetEventId, ShopUIEntryPrefab, ShowHighlightParticles)

    bool IsEventIAP() const { return Type == IAPType::EventLootbox || Type == IAPType::EventPack; }
    bool IsStarterPack() const { return Type == IAPType::StarterPack; }
    bool IsTimedOffer() const { return Type == IAPType::TimedOffer; }
    /// Sold for real money, whatever currency price it has.
    bool IsStoreProduct() const { return !AppleId.empty() && !GooglePlayId.empty(); }
    bool HasDiscountProduct() const { return !AppleIdDiscount.empty() && !GooglePlayIdDiscount.empty(); }
    bool IsLootbox() const;
    /// Gems or a resource, bought by the pack.
    bool IsResourceBundle() const;

    bool ShouldTrackPurchasesAmount() const;
    int PurchaseCount() const;
    bool PurchasesMaxedOut() const { return MaxPurchaseCount != 0 && PurchaseCount() >= MaxPurchaseCount; }
    /// Counts one purchase in the save, and publishes OnIAPPurchasedCountChanged.
    void TrackPurchase() const;

    /// Of the discounted product while the discount lasts. Null when the store does not know it.
    const Services::ProductMetadata* GetProductMetadata() const;
    const std::string& ToString() const { return ID; }
};

class IAPDataParser : public DataParser<DataMap<IAPData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
