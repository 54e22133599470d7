/*
 * Builds the popup's scene tree and ties its nodes to the popup's Refs: an empty holder for the
 * offer's block, above a footer with the description, the buy button and the bought mark, which
 * starts hidden.
 */
#include "engine/ui/rect_transform.h"
#include "game/core/localization/localized_text.h"
#include "game/store/iap_cost_display.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(IAPInfoPopup& popup)
{
    constexpr float ContentWidth = 1080;
    constexpr float ContentHeight = 470;
    constexpr float DescriptionWidth = 640;
    // Opened over the base, the page leaves its sides to the base's menus.
    popup.PopupOffsetMin = {Space::Section * 2, 0};
    // Negative, since the right edge moves inwards by as much as the left one.
    popup.PopupOffsetMax = {-Space::Section * 2, 0};
    const Node content = Stack().Name("Content").Size(ContentWidth, ContentHeight).As(popup.ContentRoot);
    const Node buy = CostDisplayButton("Buy", {popup, &IAPInfoPopup::BuyClicked}, false).As(popup.BuyButton);
    const Node bought = Chip("offer.bought").Name("Bought").As(popup.PurchasedMark).Inactive();
    const Node footer =
        Row(Paragraph().Name("Description").MaxWidth(DescriptionWidth).As(popup.Description), buy, bought)
            .Gap(Space::Wide);
    // The dialog gets no title here, as the block takes the ribbon's text for its own.
    return Dialog(popup, {}, Column(content, footer).Gap(Space::Normal))
        .As("Ribbon/Title", popup.Title)
        .As(popup.Root)
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
