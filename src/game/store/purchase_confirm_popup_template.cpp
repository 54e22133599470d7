/*
 * Lays out the confirmation prompt: a title ribbon, a picture or chest, the message and two
 * choices. Building it also fills the popup's references, which Init uses without checking, so
 * each must stay bound here.
 */
#include "engine/motion/figure_graphic.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/store/iap_cost_display.h"
#include "game/store/purchase_confirm_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(PurchaseConfirmPopup& popup)
{
    popup.OverrideBackgroundSorting = true;
    const Node cancel =
        Button("Cancel", Style::Secondary).Label("common.no").OnClick(popup, &PurchaseConfirmPopup::CancelPurchase);
    // The confirm button is itself the cost display, so Init's CostDisplay setup puts the price on
    // it.
    const Node confirm =
        CostDisplayButton("Confirm", {popup, &PurchaseConfirmPopup::ConfirmPurchase}, false).As(popup.CostDisplay);
    // Picture and chest share one stack at the same size; the chest starts inactive, and Init
    // shows one or the other.
    return Prompt(popup, {},
                  Column(Stack(Picture().Size(popup.MaxIconHeight).AlignSelf(Align::Center).As(popup.Icon),
                               UiSkeleton("rigs/chest"_rig)
                                   .Name("Chest")
                                   .Size(popup.MaxIconHeight)
                                   .AlignSelf(Align::Center)
                                   .With<LootboxAnimationController>()
                                   .As(popup.LootboxIcon)
                                   .Inactive()),
                         Message().As(popup.Description), Choices(cancel, confirm)))
        .As("Ribbon/Title", popup.Title);
}

} // namespace Qel::UI
