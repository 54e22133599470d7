// The buy button of an offer, wherever it can be bought: a store price, a currency price (with the normal one crossed
// out during a discount), free, or an advert; and for a free offer or an advert chest that is cooling down, the time
// until it can be had again.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "game/economy/currency_type.h"
#include "game/ui/widgets/generic_button.h"

#include <memory>
#include <optional>

namespace Qel::GameData {
struct IAPData;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class ResourceCostButton;

class IAPCostDisplay : public Component {
public:
    using CurrencyButtonStylesDictionary = OrderedMap<Currency::CurrencyType, GenericButtonImageData>;

    Ref<Localization::LocalizedText> LocalizedCostText;
    Ref<GenericButton> BuyButton;
    /// Colours a currency price by whether the player can pay it, as the balance changes; other forms keep the normal
    /// colours.
    Ref<ResourceCostButton> CostButton;
    Ref<SceneObject> AdIcon;
    /// The normal price, shown crossed out during a discount; may be absent.
    Ref<Localization::LocalizedText> CrossedOutPrice;
    CurrencyButtonStylesDictionary CurrencyCostButtonStyles;
    GenericButtonImageData MoneyPurchaseButtonStyle;
    GenericButtonImageData FreeButtonStyle;
    std::string NoAdLocalizationKey = "shared.no_adverts";
    /// One value: the time left.
    std::string TimerLocalizationKey = "offer.time_left";
    std::string WatchAdLocalizationKey = "offer.watch_advert";
    std::string FreeTextLocalizationKey = "shared.free";
    /// While the store does not know the product of an offer that only it sells.
    std::string UnknownPriceLocalizationKey = "offer.price_unknown";

    /// Answers whether a currency price is shown.
    bool Setup(std::shared_ptr<GameData::IAPData> offer, bool onDiscount);
    void SetupAdChest();
    void SetupFree();

    const std::shared_ptr<GameData::IAPData>& GetOffer() const { return IAPData; }
    /// What the button says now.
    std::string GetPriceText() const;

private:
    bool TrySetupMoneyCost();
    void SetupPremiumCost();
    void SetFreeButton();
    void SetWatchAdButton();
    void ShowUnknownPrice();
    void StartTimer();
    void UpdateTimer();
    void RetryMoneyCost();

    std::shared_ptr<GameData::IAPData> IAPData;
    bool OnDiscount = false;
    Subscription TickListener;
};

/// The buy button with its display, named `name`, which runs `onClick`. Small, as on cards and pages; otherwise as
/// large as the buttons of a dialog's choice.
Node CostDisplayButton(std::string name, const Callback<>& onClick, bool small = true);

} // namespace Qel::UI
