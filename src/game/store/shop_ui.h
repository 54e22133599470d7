// The shop: a full screen of offers in six tabs. It can be opened at a currency, on the tab that sells it.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/store/iap_shop_category.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/tabs.h"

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

class IAPShopUIContentSpawner;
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
    /// Fills the tabs and switches between them.
    Ref<IAPShopUIContentSpawner> ContentSpawner;
    Ref<IAPShopTabsController> TabsController;
    Ref<ScrollView> ScrollRect;
    /// The row that lays out the cards.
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
    /// Glides the row until the card stands a third of the view in from its left, unless it is near the start.
    void ScrollToBundles(const RectTransform& target);

    void Init() override;
    void CleanUp() override;
    void OnDestroyed() override;

private:
    void ScrollToCurrency();

    Currency::CurrencyType targetCurrency = Currency::CurrencyType::None;
    bool CleanedUp = false;
};

Node BuildTemplate(ShopUI& shop);

} // namespace Qel::UI
