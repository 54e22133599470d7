// The shop: a full screen of offers in six tabs. It can be opened at a currency, on the tab that sells it.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/serializable_dictionary.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/tabs.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Qel {
class RectTransform;
class ScrollView;
} // namespace Qel
namespace Qel::GameData {
struct IAPData;
}

namespace Qel::UI {

QEL_ENUM(IAPShopCategory, IAP_Offers, IAP_Chests, IAP_Gems, IAP_Resources, IAP_Improvements, IAP_Social);

class ShopEntryUI;
class ShopUI;

/// One tab of the shop.
class IAPShopTabUI : public TabUI<IAPShopCategory> {
public:
    using IAPShopCategory = UI::IAPShopCategory;
};

class IAPShopTabsController : public TabsController<IAPShopCategory> {
public:
    Ref<ShopUI> Shop;

protected:
    void OnTabSelected(Tab& tab) override;
};

class ShopUI : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/IAPShopPopup";
    static constexpr float DelayBetweenAppearAnimations = 0.05f;

    Ref<IAPShopTabsController> TabsController;
    Ref<ScrollView> ScrollRect;
    /// The row that holds the cards.
    Ref<SceneObject> BundleParent;

    /// `source` goes to analytics: what led here.
    static void OpenShop(std::string_view source, PopupInit<ShopUI> init = {});
    /// Opens the shop, or turns the open one, to the offers that sell the currency.
    static void LinkToCurrency(Currency::CurrencyType currency, std::string_view source);
    using IAPTabFilter = SerializableDictionary<IAPShopCategory, std::vector<GameData::IAPType>>;

    /// The kinds of offer that each tab shows. It only chooses: the cards stand in the catalogue's order.
    static const IAPTabFilter& IAPTabFilterDictionary();
    static IAPShopCategory GetTabForCurrency(Currency::CurrencyType currency);

    void SetActiveTab(IAPShopCategory tab);
    IAPShopCategory GetActiveTab() const;
    void ShowCurrency(Currency::CurrencyType currency);
    /// For the tab bar.
    void ShowIAPTab(IAPShopCategory tab);
    /// The first card of that kind on the tab shown, or null.
    ShopEntryUI* TryGetIAPOfType(GameData::IAPType type) const;
    /// Glides the row until the card stands a third of the view in from its left, unless it is near the start.
    void ScrollToBundles(const RectTransform& target);

    void Init() override;
    void CleanUp() override;
    void OnDestroyed() override;

private:
    /// A tab's cards, made the first time that it shows.
    struct IAPCategory {
        IAPShopCategory TabCategory{};
        std::vector<Ref<ShopEntryUI>> SpawnedIAPs;
        std::vector<Ref<SceneObject>> SpawnedSeparators;
    };

    /// Fills the tab the first time, then shows it.
    void ShowCategory(IAPShopCategory tab);
    /// Hides the tab on show and shows this one, which has been filled.
    void ShowLoadedCategory(IAPShopCategory tab);
    void FillCategory(IAPCategory& category);
    Ref<ShopEntryUI> SpawnEntry(const GameData::IAPData& offer, IAPCategory& category);
    void SetVisible(IAPCategory& category, bool visible);
    void ScrollToCurrency();
    void DestroyEntry(const ShopEntryUI& entry);
    void OnTimedOfferUpdated();
    IAPCategory* FindCategory(IAPShopCategory tab);

    std::vector<IAPCategory> LoadedCategories;
    /// The addresses of the card templates that this shop has made cards from.
    std::set<std::string> LoadedPrefabs;
    std::optional<IAPShopCategory> currentCategory;
    Currency::CurrencyType targetCurrency = Currency::CurrencyType::None;
    bool CleanedUp = false;
};

Node BuildTemplate(ShopUI& shop);

} // namespace Qel::UI
