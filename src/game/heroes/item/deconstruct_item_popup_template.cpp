/*
 * Lays out the scrap dialog: the item's picture, the warning, the refund and the two choices. The
 * picture and the refund text start without content, which the popup's Setup supplies. Declining
 * leads straight to Close.
 */
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/item/deconstruct_item_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(DeconstructItemPopup& popup)
{
    const Node no = Button("Keep", Style::Secondary).Label("common.no").OnClick(popup, &DeconstructItemPopup::Close);
    const Node yes = Button("ConfirmScrap", Style::Danger)
                         .Label("scrap.confirm")
                         .OnClick(popup, &DeconstructItemPopup::DeconstructClick);
    const Node picture = Picture().Name("ItemImage").Size(200).AlignSelf(Align::Center).As(popup.ItemImage);
    // The row serves two fields: the label inside it, found by its name, becomes ContentText, and
    // the row itself is where the materials fly from.
    const Node refund =
        Row(Icon("icons/currency_materials"_picture, 56), Label("scrap.refund", Type::Name).Name("Refund"))
            .Gap(Space::Tight)
            .As("Refund", popup.ContentText)
            .As(popup.ParticleSpawnPoint);
    return Dialog(popup, "scrap.title", Column(picture, Message("scrap.text"), refund, Choices(no, yes)));
}

} // namespace Qel::UI
