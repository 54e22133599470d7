// The offer that comes up whenever the player is short of a currency: the missing amounts for gems, or, when gems are
// short, the bundles that would cover them.
#pragma once

#include "foundation/callback.h"
#include "game/economy/currency/currency_manager.h"
#include "game/ui/popups/base_popup_ui.h"

#include <functional>
#include <string>
#include <utility>

namespace Qel {
class Text;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;
class ContextualOfferPopup;

/// One missing amount.
class ContextualOfferResource : public Component {
public:
    static constexpr std::string_view Address = "UI/IAPShop/ContextualOfferResources";

    Ref<Localization::LocalizedText> Resource;

    /// A currency without a price text keeps the line as it is.
    void Init(std::pair<Currency::CurrencyType, int> resource);
};

/// The resources form's list of missing amounts.
class ContextualContentResources : public Component {
public:
    static constexpr std::string_view Address = "UI/IAPShop/ContextualContentResources";

    /// The template of one line.
    std::string ResourceTemplate{ContextualOfferResource::Address};
    Ref<SceneObject> ResourcesRoot;

    void SetContent(const Currency::CurrencyAmounts& resources, ContextualOfferPopup& parentPopup);

    Ref<ContextualOfferPopup> ParentPopup;
};

/// The gems form: how many gems are missing, and the first two bundles of the store that alone cover them.
class ContextualContentGems : public Component {
public:
    static constexpr std::string_view Address = "UI/IAPShop/ContextualContentGems";
    static constexpr int MaxBundles = 2;

    Ref<Localization::LocalizedText> MissingGems;
    Ref<SceneObject> Content;

    void SetContent(std::pair<Currency::CurrencyType, int> gems, ContextualOfferPopup& parentPopup);
    /// The offers chosen, in the store's order.
    const std::vector<std::string>& GetChosenOffers() const { return ChosenOffers; }

    Ref<ContextualOfferPopup> ParentPopup;

private:
    std::vector<std::string> ChosenOffers;
};

/// There is at most one on the stack: a second shortage re-initialises the open one.
class ContextualOfferPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/IAPShop/ContextualOfferPopup";

    using OnCreate = std::function<void(ContextualOfferPopup&)>;

    Ref<SceneObject> ContentRoot;
    Ref<Localization::LocalizedText> BuyButtonLoc;
    Ref<Text> BuyButtonText;
    Ref<GenericButton> BuyButton;
    Ref<GenericButton> MoreOffersButton;
    /// The templates of each form's content.
    std::string GemOfferContent{ContextualContentGems::Address};
    std::string ResourceOfferContent{ContextualContentResources::Address};

    int Price = 0;
    /// The missing amounts on sale, in the order of the cost.
    Currency::CurrencyAmounts CurrentResources;

    /// `resources` holds the full costs, not what is missing. A cost in gems turns it into the gems form.
    static void Create(const Currency::CurrencyAmounts& resources, OnCreate onCreate = {});
    static void Create(std::pair<Currency::CurrencyType, int> gems, OnCreate onCreate = {});
    /// True when the player has `cost` of `currency`; otherwise opens the offer of what is missing.
    static bool CanAffordOrOffer(Currency::CurrencyType currency, int cost);

    /// What a gem buys of each currency; 0 for one that is not sold.
    static int GetRate(Currency::CurrencyType currency);
    static Currency::CurrencyAmounts GetMissing(const Currency::CurrencyAmounts& costs);
    static int GetGemPrice(const Currency::CurrencyAmounts& missing);

    using BasePopupUI::Init;
    void Init(const Currency::CurrencyAmounts& resources);
    void Init(std::pair<Currency::CurrencyType, int> gems);

    void BuyClicked();
    void MoreOffers();
    bool Hide(bool forceClose) override;
    void OnEnabled() override;

private:
    void RefreshCostColor();
    void ClearContent();
};

Node BuildTemplate(ContextualOfferResource& line);
Node BuildTemplate(ContextualContentResources& content);
Node BuildTemplate(ContextualContentGems& content);
Node BuildTemplate(ContextualOfferPopup& popup);

} // namespace Qel::UI
