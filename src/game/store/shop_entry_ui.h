// One offer of the shop as a card: its picture, name, what it holds, a badge, a discount, and the way to buy it. The
// offer names its card by address (`ShopUIEntryPrefab`), and the card's kind decides its description line and extras.
#pragma once

#include "engine/scene/node.h"
#include "foundation/callback.h"
#include "foundation/owner.h"

#include <memory>
#include <string>

namespace Qel {
class Catalogue;
class Image;
class Text;
} // namespace Qel
namespace Qel::GameData {
struct IAPData;
}
namespace Qel::Localization {
class LocalizedText;
class MultiKeyLocalizedText;
} // namespace Qel::Localization

namespace Qel::UI::Animations {
class GalleryUIItemAnimations;
}

namespace Qel::UI {

class IAPCostDisplay;
class LootboxAnimationController;
class ShopEntryEventTimer;
class OfferContentUI;
class ShopTimedBadgeUI;
class UINotification;

/// The plain card: a picture, a title and a price.
class ShopEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Shop/ShopUIEntry";
    /// In seconds.
    static constexpr float DiscountTickTime = 1;

    /// May be absent.
    Ref<Image> Icon;
    Ref<Image> Background;
    /// The sparkle of an offer that asks for it; may be absent.
    Ref<SceneObject> HighlightGroup;
    Ref<Localization::LocalizedText> TitleText;
    Ref<SceneObject> SubTextGO;
    Ref<Localization::LocalizedText> SubText;
    Ref<SceneObject> InfoButton;
    /// Where the plain badge of the offer goes once it has come.
    Ref<SceneObject> BadgeParentTransform;
    /// The countdown of a discount, in place of the plain badge.
    Ref<ShopTimedBadgeUI> TimedBadge;
    Ref<SceneObject> DiscountArea;
    Ref<Text> DiscountText;
    Ref<IAPCostDisplay> CostDisplay;
    /// The card's entrance, which the shop staggers along a row; may be absent.
    Ref<Animations::GalleryUIItemAnimations> Animations;
    /// The countdown of the event that an event's offer belongs to; absent on the cards of other offers.
    Ref<ShopEntryEventTimer> EventTimer;
    /// After a confirmed purchase; the shop removes an entry that is bought out.
    Callback<> OnPurchaseConfirmed;

    /// An id that names no offer hides the card. It may be called again for another offer of the same kind.
    virtual void Setup(std::string_view offerId);
    virtual void OnBuyClicked();
    virtual void OnConfirmPurchase();
    void OnInfoButtonClicked();

    const std::string& GetOfferId() const { return OfferId; }
    const std::shared_ptr<GameData::IAPData>& GetOffer() const { return iapData; }

    /// The offer's card under `parent`, made from the template that the offer names, and set up. Empty when no
    /// template has that address: the error names the offer and the address, and the caller goes on without it.
    static Ref<ShopEntryUI> Create(const GameData::IAPData& offer, SceneObject& parent);

    static bool ShouldShowInfoButton(const GameData::IAPData& offer);
    /// "-20%" for a price of 80 instead of 100.
    static std::string GetCurrencyDiscountText(int price, int discountPrice);

protected:
    virtual void SetSubtext() {}
    virtual void SetCostDisplay();
    void LogIAPPreviewAnalytics() const;

    std::string OfferId;
    std::shared_ptr<GameData::IAPData> iapData;
    bool IsOnDiscount = false;
    bool isResourceCost = false;

private:
    void ShowBadge();
    void OnBadgeSpawned(Ref<SceneObject> badge, std::string key);
    void ShowDiscount();
    void DiscountTick();

    Subscription DiscountTicker;
    Subscription StoreListener;
    Ref<SceneObject> SpawnedBadge;
};

Node BuildTemplate(ShopEntryUI& entry);

/// The card of the advertising network's offer wall, where gems are earned rather than bought: its button opens the
/// wall, and it has no price.
class OfferwallUI : public ShopEntryUI {
public:
    void OnBuyClicked() override { ShowOfferwall(); }
    void ShowOfferwall();

protected:
    void SetSubtext() override;
    void SetCostDisplay() override {}
};

/// A bundle of currencies lists them, so many pairs to a line.
class ShopBundleUI : public ShopEntryUI {
public:
    static constexpr int MaxResourcesInRow = 2;

    Ref<Localization::MultiKeyLocalizedText> BundleText;
    /// One value each, the amount.
    std::string PremiumLocalizationString = "offer.line.premium";
    std::string FoodLocalizationString = "offer.line.food";
    std::string MaterialsLocalizationString = "offer.line.materials";
    std::string TrainingSuppliesLocalizationString = "offer.line.training_supplies";
    std::string TrophiesLocalizationString = "offer.line.trophies";
    std::string CommonDustLocalizationString = "offer.line.common_dust";
    std::string RareDustLocalizationString = "offer.line.rare_dust";
    std::string EpicDustLocalizationString = "offer.line.epic_dust";
    std::string LegendaryDustLocalizationString = "offer.line.legendary_dust";
    std::string FriendCoinsLocalizationString = "offer.line.friend_coins";

protected:
    void SetSubtext() override;
};

Node BuildTemplate(ShopBundleUI& entry);

/// An event's pack says how many items it holds.
class ShopEventBundleUI : public ShopEntryUI {
protected:
    void SetSubtext() override;
};

/// A chest shows itself, and its dot when it is free or an advert away. Bought, it shows its cooldown at once.
class ShopLootboxUI : public ShopEntryUI {
public:
    Ref<LootboxAnimationController> LootboxIcon;
    Ref<UINotification> Notification;

    void Setup(std::string_view offerId) override;
    void OnConfirmPurchase() override;

protected:
    void SetSubtext() override {}
};

Node BuildTemplate(ShopLootboxUI& entry);

/// An offer pack shows the picture of what it holds, and its description.
class ShopOfferUI : public ShopEntryUI {
public:
    Ref<SceneObject> OfferContentSpawnRoot;
    /// May be absent.
    Ref<Localization::LocalizedText> Description;

    void Setup(std::string_view offerId) override;

protected:
    void SetSubtext() override;

private:
    void OnContentSpawned(Ref<OfferContentUI> content);

    Ref<SceneObject> ContentHandle;
};

Node BuildTemplate(ShopOfferUI& entry);

/// The timed offer on show also counts down its time.
class ShopTimedOfferUI : public ShopOfferUI {
public:
    void Setup(std::string_view offerId) override;

protected:
    void SetSubtext() override;

private:
    Subscription TickListener;
};

/// The cards of every kind, under the addresses that the offers name.
void AddShopEntryTemplates(Catalogue& catalogue);

} // namespace Qel::UI
