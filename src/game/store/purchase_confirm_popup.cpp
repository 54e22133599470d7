/*
 * Opens a popup that asks for confirmation of one offer, fills it from the offer's data, and
 * reports a yes through OnConfirm. Create has Init run first and then hands the popup to the
 * caller, who sets OnConfirm there. Confirm and cancel both end in Close and share the Answered
 * flag.
 */
#include "game/store/purchase_confirm_popup.h"

#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap_cost_display.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void PurchaseConfirmPopup::Create(const std::string& offerId, bool onDiscount, const std::string& priceText,
                                  Callback<PurchaseConfirmPopup&> onCreate)
{
    PopupRoot::Instance().Open<PurchaseConfirmPopup>(
        {[](PurchaseConfirmPopup& popup, const std::string& id, bool discount, const std::string& price,
            const Callback<PurchaseConfirmPopup&>& then) {
             popup.Init(id, discount, price);
             then(popup);
         },
         offerId, onDiscount, priceText, std::move(onCreate)});
}

void PurchaseConfirmPopup::Init(const std::string& offerId, bool onDiscount, const std::string& priceText)
{
    const auto offer = IAP::IAPManager::Instance().IAPItems.GetOr(offerId);
    if (!offer) {
        Close();
        return;
    }
    Title->ChangeKey(offer->Title);
    Description->ChangeKeyAndValues(DescLocalizationKey, priceText);
    CostDisplay->Setup(offer, onDiscount);
    // A chest without an icon has no skin to name, so it falls through to the plain picture
    // branch.
    const bool isChest = offer->IsLootbox() && !offer->Icon.empty();
    LootboxIcon->GetObject().SetActive(isChest);
    if (isChest) {
        Icon->GetObject().SetActive(false);
        LootboxIcon->SetSkin(offer->Icon);
        return;
    }
    // The uncropped picture wins; with neither set, the picture is hidden.
    const std::string& picture = offer->IconNotCropped.empty() ? offer->Icon : offer->IconNotCropped;
    Icon->GetObject().SetActive(!picture.empty());
    if (!picture.empty()) {
        LoadInto(*Icon, picture);
    }
}

void PurchaseConfirmPopup::ConfirmPurchase()
{
    if (Answered) {
        return;
    }
    // Set before OnConfirm runs, so a tap that arrives during the callback finds it already
    // answered.
    Answered = true;
    OnConfirm();
    Close();
}

void PurchaseConfirmPopup::CancelPurchase()
{
    // A confirm tap that follows a cancel is ignored too.
    Answered = true;
    Close();
}

} // namespace Qel::UI
