// The buy button of a market or tavern offer on its page: the price in its currency and the word of the deal, in the
// look of whether the player can pay it now.
#pragma once

#include "engine/scene/node.h"
#include "game/ui/widgets/generic_button_colors.h"

#include <string>
#include <string_view>

namespace Qel {
class Text;
}
namespace Qel::Localization {
class MultiKeyLocalizedText;
}
namespace Qel::Currency {
enum class CurrencyType : int;
}

namespace Qel::UI {

class GenericButton;

/// The label's colours and finish, for a price that can be paid and for one out of reach.
struct OfferPriceLook {
    GenericButtonColors NormalCostColors;
    GenericButtonColors CantAffordCostColors;
    std::string DefaultMaterial;
    std::string CantAffordMaterial;

    /// The theme's cost colours and finishes.
    static OfferPriceLook FromSettings();
};

/// Shows `price` of `currency` followed by the text of `dealKey` on the button's label, coloured by whether the balance
/// covers the price now. The page does not follow the balance after this.
void ShowOfferPrice(GenericButton& button, Text& label, Localization::MultiKeyLocalizedText& costText,
                    const OfferPriceLook& look, Currency::CurrencyType currency, int price, std::string_view dealKey);

/// An inactive button whose label ShowOfferPrice fills, with its button, label and the label's texts wired.
Node OfferPriceButton(std::string name, Ref<GenericButton>& button, Ref<Text>& label,
                      Ref<Localization::MultiKeyLocalizedText>& costText);

} // namespace Qel::UI
