#include "game/store/shop_entry_ui.h"

#include "engine/ui/text.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void ShopEntryUI::Setup(std::string_view offerId)
{
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    const auto* offer = store.IAPItems.Find(offerId);
    if (!offer) {
        return;
    }
    OfferId = std::string(offerId);
    Title->ChangeKey((*offer)->Title);
    LoadInto(*Icon, (*offer)->Icon);
    Amount->SetText(StringFormat::GetNumber(store.GetReward((*offer)->RewardId)->Premium));
}

void ShopEntryUI::BuyClicked()
{
    if (OfferId.empty()) {
        return;
    }
    IAP::IAPManager::Instance().BuyIAP(OfferId);
    OnPurchaseConfirmed();
}

} // namespace Qel::UI
