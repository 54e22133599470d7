// One offer of the store as a card: its picture, its name and what it holds, and the way to buy it.
#pragma once

#include "engine/scene/node.h"
#include "foundation/callback.h"

#include <string>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

// TODO(shop): the badges, discounts, timers and purchase limits of the shop's own entries.
class ShopEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Shop/ShopUIEntry";

    Ref<Image> Icon;
    Ref<Localization::LocalizedText> Title;
    Ref<Text> Amount;
    /// After the store has taken the payment.
    Callback<> OnPurchaseConfirmed;

    /// An id that names no offer leaves the card empty.
    void Setup(std::string_view offerId);
    void BuyClicked();

    const std::string& GetOfferId() const { return OfferId; }

private:
    std::string OfferId;
};

Node BuildTemplate(ShopEntryUI& entry);

} // namespace Qel::UI
