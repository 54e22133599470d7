// The page of one item: what it is and does, its level and what scrapping it gives back; the way to scrap it and the
// way to the workshop.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "game/heroes/screens/offer_price_label.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_hold_handler.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <optional>

namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
class MultiKeyLocalizedText;
} // namespace Qel::Localization
namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class LockableUIItem;

/// Press and hold the item's picture for the statuses and the perk that it brings.
class ItemTooltipHandler : public TooltipHoldHandler {
public:
    std::shared_ptr<Item::BaseItem> Item;

    void Setup(std::shared_ptr<Item::BaseItem> item, Ref<ITooltipRoot> tooltip);

protected:
    TooltipSources GetTooltipSources() const override;
};

class ItemPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/ItemPopup";

    Ref<Localization::LocalizedText> Name;
    Ref<Localization::LocalizedText> Type;
    Ref<Localization::LocalizedText> Description;
    Ref<Localization::LocalizedText> EffectDescription;
    Ref<Localization::LocalizedText> ScrapText;
    Ref<Image> Icon;
    Ref<Image> RarityBadge;
    Ref<Image> TypeIcon;
    Ref<Image> ItemGlow;
    Ref<Text> Level;
    Ref<SceneObject> SideInfo;
    Ref<SceneObject> DeconstructButton;
    Ref<ItemTooltipHandler> TooltipHandler;
    /// The workshop's button, locked at the top level.
    Ref<LockableUIItem> LevelUpButtonSwitcher;

    // The market offer's purchase.
    Ref<GenericButton> BuyButton;
    /// The buy label.
    Ref<Text> HireText;
    /// The price, then the word for buying.
    Ref<Localization::MultiKeyLocalizedText> BuyCostText;
    OfferPriceLook BuyLook;

    std::shared_ptr<Item::BaseItem> Item;
    /// Set for an offer of the market.
    std::optional<Base::ShopBuilding::ShopData> ShopData;

    /// Opens over the top popup, which it hides.
    static void OpenFor(std::shared_ptr<Item::BaseItem> item);
    /// The market's offer: its item, with its price and the buy button unless it is bought already.
    static void OpenForOffer(Base::ShopBuilding::ShopData offer, bool isBought);

    void Init(std::shared_ptr<Item::BaseItem> item);
    using BasePopupUI::Init;
    /// Without a value, the button shows when a workshop stands and the feature is open.
    void InitializeLevelUpButton(std::optional<bool> isForcedActive = std::nullopt);

    void Init(Base::ShopBuilding::ShopData offer, bool isPurchased);
    void Deconstruct();
    void HandleLevelUpClick();
    /// Buys through the market, whatever the answer then closes.
    void Buy();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

private:
    void OnDeconstructed();
};

Node BuildTemplate(ItemPopup& popup);

} // namespace Qel::UI
