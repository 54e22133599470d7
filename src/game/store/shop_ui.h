// The shop screen.
#pragma once

#include "foundation/enum_names.h"
#include "game/economy/currency_type.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"

namespace Qel::UI {

QEL_ENUM(IAPShopCategory, IAP_Offers, IAP_Chests, IAP_Gems, IAP_Resources, IAP_Improvements, IAP_Social);

// TODO(shop): only what other features call is here so far.
class ShopUI : public BasePopupUI {
public:
    /// `source` tells analytics what led here.
    static void OpenShop(std::string_view /*source*/, PopupInit<ShopUI> /*init*/ = {}) {}
    /// Opens the shop on the offers that sell the currency.
    static void LinkToCurrency(Currency::CurrencyType, std::string_view /*source*/) {}

    void SetActiveTab(IAPShopCategory) {}
};

} // namespace Qel::UI
