// The screen of the tavern and of the market: the three offers, the countdown to new ones, and the refreshes by
// advert and for gems.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/economy/ad_category.h"
#include "game/store/shop_ui_localization_keys.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/generic_button_colors.h"

#include <memory>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel
namespace Qel::Events {
struct HeroAcquired;
struct ItemAcquired;
} // namespace Qel::Events
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Shop {
class IShop;
}

namespace Qel::UI {

class BaseShopPopupUI;
class GenericButton;
class StarWidget;

/// One offer: a hero for hire or an item for sale, its level, price and whether it was bought.
class ShopSlotUI : public Component {
public:
    int SlotId = 0;
    Ref<Text> Level;
    Ref<Image> LevelBg;
    Ref<Image> Border;
    Ref<Image> Background;
    Ref<Image> Icon;
    Ref<Image> TypeIcon;
    Ref<SceneObject> BoughtTint;
    /// Fades the cover in over an offer just bought.
    Ref<CanvasGroup> BoughtTintFader;
    /// The picture of the offer, which springs when it is bought and when a new one is rolled.
    Ref<SceneObject> Card;
    /// The hero's or the item's name, under its picture.
    Ref<Localization::LocalizedText> Name;
    Ref<GenericButton> BuyButton;
    Ref<Localization::LocalizedText> PriceText;
    GenericButtonColors NormalPriceColors;
    GenericButtonColors CantAffordPriceColors;
    Ref<SceneObject> ItemRoot;
    Ref<Localization::LocalizedText> StatsText;
    Ref<SceneObject> HeroRoot;
    Ref<StarWidget> EvolveStars;
    /// A glow for each rarity.
    using RarityParticleDictionary = SerializableDictionary<GameData::RarityType, Ref<SceneObject>>;

    /// The glow of a purchase, and of a new offer arriving, in the offer's rarity.
    RarityParticleDictionary BuyParticles;
    RarityParticleDictionary RerrolParticles;
    float BuyDelay = 0.6f;
    float BoughtCoverFadeDelay = 0.2f;
    float RerrolParticlesDelay = 0.2f;

    std::string ItemBoughtLocalizationKey;
    Base::ShopBuilding::ShopData ShopData;
    std::shared_ptr<Base::ShopBuilding> ShopBuilding;
    Ref<BaseShopPopupUI> BaseUI;

    void Init(std::shared_ptr<Base::ShopBuilding> building, Base::ShopBuilding::ShopData offer,
              Ref<BaseShopPopupUI> popup);
    void Init(bool animate);
    void InitEmpty();
    /// While the guide pays for the first recruit.
    void SetFree();

    void Purchase();
    void Preview();

    Subscription StartRerollAniamtion();
    void EndRerollAnimation();

private:
    bool IsHeroSlot() const;
    bool IsBought() const;
    bool IsOpen() const;
    void UpdateButton();
    void ShowPriceStyle(bool canAfford);
    void OnHeroAcquired(const Events::HeroAcquired& message);
    void OnItemAcquired(const Events::ItemAcquired& message);
    void OnPurchased();
    void ShowRerollParticles();
    /// Lights the glow of the offer's rarity among `effects`.
    void PlayRarityParticles(const RarityParticleDictionary& effects) const;
    static void StopParticles(const RarityParticleDictionary& effects);

    Subscription HeroPurchasedListener;
    Subscription ItemPurchasedListener;
    Subscription PurchasedAnimation;
};

class BaseShopPopupUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/BaseShopPopup";
    /// Seconds between showing the new offers and taking taps again.
    static constexpr float RerollEndDelay = 0.5f;

    std::vector<Ref<ShopSlotUI>> Slots;
    Ref<SceneObject> SlotsRoot;
    Ref<SceneObject> NoAvailable;
    Ref<Localization::LocalizedText> NoAvailableText;
    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> ResetTime;
    Ref<GenericButton> AdButton;
    Ref<Localization::LocalizedText> AdButtonText;
    Ref<GenericButton> PremiumResetButton;
    Ref<Localization::LocalizedText> PremiumResetCost;
    Ref<SceneObject> ResetBar;
    Ref<SceneObject> CloseBtn;
    float RerollAnimInterval = 0.15f;
    float RerollDelay = 0.6f;

    /// For the base map's tap on the building.
    void Setup(std::shared_ptr<Base::ShopBuilding> building);
    void Init(std::shared_ptr<Base::ShopBuilding> building, const Shop::IShop& shop, bool stopAnimation);
    using BasePopupUI::Init;
    /// What the shop's own refresh shows; a re-roll in progress shows its result itself.
    void Refresh();

    void UseAdRefresh();
    void UsePremiumRefresh();

    bool IsInRerollAnimation() const { return RerollRunning; }
    const Shop::IShop* GetShop() const { return ShopImplementation; }

    /// After a preview on top, the shop may have refreshed meanwhile: the slots are drawn again.
    void Show() override;
    void OnDisabled() override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

private:
    void SubscribeListeners();
    void OnTick();
    void Reroll(bool calculateRefreshTime, const std::string& type);
    void CancelReroll();
    Ads::AdCategory GetAdCategory() const;

    Shop::ShopUILocalizationKeys LocKeys;
    std::shared_ptr<Base::ShopBuilding> ShopBuilding;
    const Shop::IShop* ShopImplementation = nullptr;
    Subscription TimeUpdateListener;
    Subscription ShopRefreshListener;
    Subscription FinalRerollPhase;
    std::vector<Subscription> RerollDisposables;
    bool RerollRunning = false;
    int ShownSeconds = 999;
};

Node BuildTemplate(BaseShopPopupUI& popup);
Node BuildTemplate(ShopSlotUI& slot);

} // namespace Qel::UI
