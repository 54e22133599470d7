/*
 * Builds the workshop popup: a row of three places and, around them, the screen with its two bulk
 * skips. BuildTemplate embeds one ItemCraftingSlotUI per place, and Place wires that card's taps
 * to the card's own methods, while the skips for all places go to the popup. Each card is also
 * added to popup.Slots as it is built, which is how the popup reaches its cards afterwards.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/base/ui/timed_action_pieces.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// As many as the workshop has places.
constexpr int PlaceCount = 3;
// The card's width less a normal space on both sides, so that wrapped text stays off the edges.
constexpr float DetailsWidth = FewPlacesCardWidth - 2 * Space::Normal;
/// With room for what the item gives.
constexpr float CardHeight = 610;

Node Place(ItemCraftingSlotUI& card)
{
    const Node empty =
        Tappable(EmptySlotLook("icons/anvil"_picture, Caption("crafting.choose").Name("Choose"), FewPlacesSignSize))
            .Name("ChooseItem")
            .OnClick(card, &ItemCraftingSlotUI::OpenItemSelection);
    // One text node serves as both the description and the stat area, so switching the area on or
    // off shows or hides the text itself. It starts hidden.
    const Node stats = Caption()
                           .Name("Stats")
                           .Wrap()
                           .MaxWidth(DetailsWidth)
                           .As(card.ItemShortDescription)
                           .As(card.ItemStatArea)
                           .Inactive();
    return TimedSlotCard(card, {.Empty = empty,
                                .FinishNow = {card, &ItemCraftingSlotUI::InstantFinish},
                                .Claim = {card, &ItemCraftingSlotUI::Complete},
                                .ClaimKey = "crafting.claim",
                                .Details = stats,
                                .Width = FewPlacesCardWidth,
                                .Height = CardHeight});
}

} // namespace

Node BuildTemplate(ItemCraftingUI& popup)
{
    std::vector<Node> places;
    for (int index = 0; index < PlaceCount; ++index) {
        // The index counts from 0 and the names from 1, giving Place1, Place2 and Place3.
        places.push_back(Embed<ItemCraftingSlotUI>([&popup](ItemCraftingSlotUI& card) {
                             popup.Slots.emplace_back(card);
                             return Place(card);
                         }).Name("Place" + std::to_string(index + 1)));
    }
    return TimedActionScreen(popup, "building.workshop.name", /*withHeader*/ true, FewPlaces(places),
                             {.AdSkip = {popup, &ItemCraftingUI::AdSkip},
                              .PremiumSkip = {popup, &ItemCraftingUI::BulkPremiumSkip},
                              .AdLabelKey = "crafting.ad_skip"});
}

} // namespace Qel::UI
