/*
 * Builds the reset dialog and supplies the texts that it asks in turn.
 */
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/save_reset_popup.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(SaveResetPopup& popup)
{
    // Two keys mean two presses of Yes. They must be set before Initialize, which shows the first
    // and throws on an empty list.
    popup.ConfirmationTextKeys = {"reset.confirm", "reset.confirm_again"};
    const Node no = Button("No", Style::Secondary).Label("common.no").OnClick(popup, &SaveResetPopup::Close);
    const Node yes = Button("Yes", Style::Danger).Label("common.yes").OnClick(popup, &SaveResetPopup::YesClicked);
    return Dialog(popup, "reset.title",
                  Column(Emblem("icons/warning"_picture), Message().As(popup.Text), Choices(no, yes)));
}

} // namespace Qel::UI
