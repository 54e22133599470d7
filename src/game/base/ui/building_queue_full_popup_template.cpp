/*
 * Lays out the widget trees of both popups and binds their nodes to the popups' fields, through
 * which Init and Setup later write texts, prices and pictures. Taps lead back into the popup, to
 * PayToFinish, CacelUpgrade or Close.
 */
#include "engine/ui/image.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PictureSize = 112;
constexpr float RowWidth = 880;

// The index serves twice, as the place in BuildingUIs and as the argument of PayToFinish, so a row
// pays for the construction it shows. It has to be 0 or 1, since the array access is unchecked.
// The click handler copies the index but refers to the popup.
Node QueueRow(BuildingQueueFullPopup& popup, int index)
{
    BuildingQueueFullPopup::BuildingQueueBuildingUI& row = popup.BuildingUIs[static_cast<std::size_t>(index)];
    const Node finish = Button("Finish", Style::Premium)
                            .Label("shared.price.premium")
                            .Small()
                            .As("Label", row.ButtonPriceText)
                            .As(row.Button)
                            .OnClick(popup, [&popup, index] { popup.PayToFinish(index); });
    // The empty-place label is what a row shows until Init gives it a building's title.
    return Inset(Row(Picture().Size(PictureSize).As(row.BuildingImage),
                     NameLabel("queue.empty_place").Align(Align::Left).Grow().As(row.HeaderText), finish)
                     .Gap(Space::Normal))
        .Name("QueueRow")
        .Width(RowWidth);
}

} // namespace

Node BuildTemplate(BuildingQueueFullPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    const Node all = Button("FinishAll", Style::Premium)
                         .Label("queue.finish_all")
                         .As("Label", popup.PriceTextAll)
                         .OnClick(popup, [&popup] { popup.PayToFinish(BuildingQueueFullPopup::AllConstructions); });
    // The two rows match the size of BuildingUIs; a longer queue needs both changed together.
    return Dialog(
        popup, "queue.title",
        Column(Message("queue.text"), QueueRow(popup, 0), QueueRow(popup, 1), Choices(all)).Gap(Space::Normal));
}

Node BuildTemplate(CancelUpgradePopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    popup.UpgradeHeaderKey = "cancel.upgrade.title";
    popup.UpgradeDescKey = "cancel.upgrade.text";
    popup.BuildingHeaderKey = "cancel.building.title";
    popup.BuildingDescKey = "cancel.building.text";
    // Keeping the construction just closes the popup, without running the cancel callback.
    const Node keep = Button("Keep", Style::Secondary).Label("cancel.keep").OnClick(popup, &CancelUpgradePopup::Close);
    const Node confirm = Button("ConfirmCancel", Style::Danger)
                             .Label("cancel.confirm")
                             .OnClick(popup, &CancelUpgradePopup::CacelUpgrade);
    const Node refund =
        Inset(Row(Label("cancel.refund"),
                  Label("shared.price.materials", Type::Figures(Type::Heading.Size)).As(popup.PriceText))
                  .Gap(Space::Normal))
            .Name("Refund");
    // Title and message get no key here, as Setup chooses between the upgrade and the building
    // wording.
    return Dialog(popup, {},
                  Column(Emblem("icons/warning"_picture), Message().As(popup.DescText), refund, Choices(keep, confirm)))
        .As("Ribbon/Title", popup.HeaderText);
}

} // namespace Qel::UI
