// The balances and prices on screen: the resource bar with one counter a currency, its tooltip, the buttons that
// show a price, and plain cost lines. They follow the ledger's messages; none of them changes a balance itself.
#pragma once

#include "engine/scene/node.h"
#include "foundation/ordered_map.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/resource_bar_type.h"
#include "game/ui/widgets/generic_button_colors.h"
#include "game/ui/widgets/tooltips.h"

#include <functional>
#include <optional>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Events {
struct CurrencyUpdated;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;
class ResourcesBarUI;

/// One currency's balance. It counts towards a new balance rather than jumping to it, and is where collected icons fly.
class ResourceWidgetUI : public Component {
public:
    /// Up to this difference the count runs quickly and evenly; beyond it, slowly and easing out.
    static constexpr int FastUpdateThreshold = 10;

    Currency::CurrencyType CurrencyType = Currency::CurrencyType::Food;
    Ref<Qel::Text> Text;
    /// Balance over cap, when the currency has one that matters.
    Ref<Image> FillBar;
    /// The currency's picture, which hangs out past the counter's left end.
    Ref<Image> Icon;
    /// Empty for a counter outside the bar.
    Ref<ResourcesBarUI> ResourceBar;

    void Start() override;

    void ResourceClicked();
    bool IsCounting() const { return CurrencyUpdateInProgress; }
    int GetDisplayedValue() const { return CurrentDisplayedValue; }

private:
    void ShowAtOnce();
    void StartAnimation();
    bool StepAnimation();
    void Display(int value, int cap);

    Subscription CurrencyUpdateAnimation;
    bool CurrencyUpdateInProgress = false;
    int CurrentDisplayedValue = 0;

    struct Count {
        float Elapsed = 0;
        float Duration = 0;
        float (*Easing)(float) = nullptr;
        int Cap = 0;
        int From = 0;
        int LastWritten = 0;
    };
    Count Running;
};

/// Which currencies, of what is there, explains itself.
struct ResourceTooltipData {
    std::string HeaderKey;
    std::string DescKey;
    std::string ResourceIcon;
    std::string ReceivedFromKey;
    std::string ReceivedFromIcon;
    bool AddButtonEnabled = false;
};

/// Explains the currency of the counter that was tapped, and links to the shop for the ones it sells.
class ResourceTooltipUI : public TooltipBaseUI {
public:
    using ResourcesDataDictionary = OrderedMap<Currency::CurrencyType, ResourceTooltipData>;

    ResourcesDataDictionary ResourcesData;
    Ref<ResourcesBarUI> ResourceBar;
    Ref<Localization::LocalizedText> Header;
    Ref<Localization::LocalizedText> Description;
    Ref<Image> ResourceIcon;
    Ref<SceneObject> ReceivedFrom;
    Ref<Localization::LocalizedText> ReceivedFromText;
    Ref<Image> ReceivedFromIcon;
    Ref<SceneObject> AddButton;
    Ref<SceneObject> TailTransform;

    void Show(Currency::CurrencyType currencyType, ResourceWidgetUI& target, bool useUnscaledTime = false,
              bool modifyPosition = true);
    void OnAddClicked();
    void Hide(bool instant = false, bool useUnscaledTime = false) override;

    void Update() override;

    bool IsClosing = false;

protected:
    void OnHideComplete() override;

private:
    void SetInteractive(bool interactive);
    /// A frame after the touch that closed the tooltip: a later tap on the same counter opens it again.
    void CloseFinished();

    Currency::CurrencyType CurrentSelectedCurrency = Currency::CurrencyType::None;
    Ref<ResourceWidgetUI> CurrentSelectedWidget;
    Subscription TouchEnded;
};

/// The row of counters at the top of the base and of the screens that keep it.
class ResourcesBarUI : public Component {
public:
    /// The currencies of one set, in the bar's order.
    struct CurrencyTypesList {
        std::vector<Currency::CurrencyType> CurrencyTypes;
    };
    using ResourceBarTypesDictionary = OrderedMap<ResourceBarType, CurrencyTypesList>;

    std::vector<Ref<ResourceWidgetUI>> ResourceWidgets;
    ResourceBarTypesDictionary ResourceBars;
    Ref<ResourceTooltipUI> ResourceTooltip;

    void OnCreated() override;
    void OnDestroyed() override;

    void ShowTooltip(ResourceWidgetUI& resourceWidget);
    void HideTooltip();
    /// Null for a currency that the bar does not hold.
    ResourceWidgetUI* GetWidget(Currency::CurrencyType currency) const;

    /// In screen pixels, where the balances on screen now begin: the left edge of the leftmost counter that shows, of
    /// any bar, with the icon that hangs out past it, or nothing while none shows. What shares the top band with them,
    /// such as a screen's title, ends there.
    static std::optional<float> FindShownLeftEdge();

private:
    void ApplySet(ResourceBarType type);

    Subscription ResourceBarChangeListener;
    bool IsTooltipShown = false;
};

/// A buy button that shows its prices in red while they cannot be paid, and offers the missing currency when pressed.
class ResourceCostButton : public Component {
public:
    using Costs = std::vector<std::pair<Currency::CurrencyType, int>>;

    /// What a press does when every price can be paid.
    Callback<> PerformPurchase;
    bool LinkToShopOnClick = true;
    Ref<GenericButton> BuyButton;
    GenericButtonColors NormalTextColor;
    GenericButtonColors CantAffordTextColor;

    void SetCost(Currency::CurrencyType currencyType, int cost);
    void SetCosts(Costs costsList);
    void OnButtonClicked();

    virtual void UpdateCostTextColors();
    virtual void UpdateCostTextColors(const Events::CurrencyUpdated&);

private:
    Costs CostsList;
    std::vector<Subscription> CurrencyListeners;
};

/// One plain cost line.
class CurrencyItemUI : public Component {
public:
    Currency::CurrencyType CurrencyType = Currency::CurrencyType::Food;
    Ref<Qel::Text> Count;

    /// `checkCurrent` turns it red while the balance is below `count`.
    void SetDisplay(int count, bool checkCurrent);
};

/// The cost lines of a price in several currencies.
class MultiCurrencyDisplayUI : public Component {
public:
    OrderedMap<Currency::CurrencyType, Ref<CurrencyItemUI>> CurrencyItems;

    /// Shows the lines of `currencies` that are not 0, and the line of `forceShow` even when it is.
    void ShowCurrency(const Currency::CurrencyAmounts& currencies, bool checkIfPlayerHasEnough,
                      Currency::CurrencyType forceShow = Currency::CurrencyType::None);
    void HideAll();
};

/// A counter of the bar: the icon over its left end, the balance, the fill under it, and the shop's plus.
Node BuildTemplate(ResourceWidgetUI& widget);
Node BuildTemplate(ResourceTooltipUI& tooltip);
/// The base's bar, with its tooltip.
Node BuildTemplate(ResourcesBarUI& bar);
Node BuildTemplate(CurrencyItemUI& item);
/// A row of the lines of food and materials.
Node BuildTemplate(MultiCurrencyDisplayUI& display);

} // namespace Qel::UI
