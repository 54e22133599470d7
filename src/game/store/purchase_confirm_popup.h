// Asks before an offer is paid for in a currency.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

#include <functional>
#include <string>

namespace Qel {
class Image;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class IAPCostDisplay;
class LootboxAnimationController;

class PurchaseConfirmPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/IAPShop/PurchaseConfirmPopup";

    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> Description;
    Ref<Image> Icon;
    /// A chest's rig, in place of the picture; the offer's Icon names its skin.
    Ref<LootboxAnimationController> LootboxIcon;
    Ref<IAPCostDisplay> CostDisplay;
    float MaxIconHeight = 280;
    /// One value: the price.
    std::string DescLocalizationKey = "offer.confirm";
    Callback<> OnConfirm;

    /// Opens over the screen, which stays in sight. `onCreate` runs once it is set up, and before any tap.
    static void Create(const std::string& offerId, bool onDiscount, const std::string& priceText,
                       Callback<PurchaseConfirmPopup&> onCreate);

    void Init(const std::string& offerId, bool onDiscount, const std::string& priceText);
    using BasePopupUI::Init;

    void ConfirmPurchase();
    void CancelPurchase();

private:
    /// One answer only: a second tap on confirm buys nothing more.
    bool Answered = false;
};

Node BuildTemplate(PurchaseConfirmPopup& popup);

} // namespace Qel::UI
