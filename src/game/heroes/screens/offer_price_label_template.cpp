/*
 * Builds the button that ShowOfferPrice later fills, starting inactive and with an empty label.
 */
#include "engine/ui/text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/heroes/screens/offer_price_label.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

Node OfferPriceButton(std::string name, Ref<GenericButton>& button, Ref<Text>& label,
                      Ref<Localization::MultiKeyLocalizedText>& costText)
{
    Node node = Button(std::move(name), Style::Primary).Label(Verbatim("")).Restylable();
    // Text and its localized texts sit on the same label node, so both references come from this
    // one part. The separator puts a space between the price and the word of the deal.
    node.Part("Label")
        .As(label)
        .With<MultiKeyLocalizedText>([](MultiKeyLocalizedText& text) { text.Separator = " "; })
        .As(costText);
    return node.As(button).Inactive();
}

} // namespace Qel::UI
