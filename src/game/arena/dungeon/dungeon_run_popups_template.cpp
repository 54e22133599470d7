/*
 * Builds the widget trees of the restart, skip and start popups. Each function makes its buttons
 * first, ties their clicks to methods of the popup it is given, and hands a column of emblem, text
 * and choices to a shared frame. Parts that the popup must reach later are tied to its own fields
 * with As, so dropping such a call would cut the popup off from that part.
 */
#include "engine/ui/text.h"
#include "game/arena/dungeon/dungeon_run_popups.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(DungeonRestartPopup& popup)
{
    // Cancelling goes through CustomClose, where the dismiss buttons of the two popups below call
    // Close. The label is bound too, so its text need not stay the one given here.
    const Node cancel = Button("Cancel", Style::Secondary)
                            .Label("shared.dungeon.cancel")
                            .As("Label", popup.CloseButtonText)
                            .OnClick(popup, &DungeonRestartPopup::CustomClose);
    // Only the currency icon is fixed here; the amount has to be written through RestartCostText.
    const Node restart = Button("Restart", Style::Premium)
                             .Label("dungeon.restart.start")
                             .Price("icons/currency_premium"_picture)
                             .Restylable()
                             .As("Price", popup.RestartCostText)
                             .As(popup.RestartButton)
                             .OnClick(popup, &DungeonRestartPopup::RestartDungeon);
    // The time line starts inactive and shows only once other code activates it.
    return Prompt(popup, "dungeon.restart.title",
                  Column(Emblem("icons/skull"_picture), Message().Name("Description").As(popup.DescriptionLine1),
                         Caption().Name("TimeLeft").As(popup.DescriptionLine2).Inactive(), Choices(cancel, restart)));
}

Node BuildTemplate(DungeonSkipPopup& popup)
{
    const Node stay =
        Button("Stay", Style::Secondary).Label("dungeon.skip.stay").OnClick(popup, &DungeonSkipPopup::Close);
    const Node skip = Button("Skip").Label("dungeon.skip.go").OnClick(popup, &DungeonSkipPopup::Skip);
    Node message = Message().Name("SkipCount");
    message.With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("dungeon.skip.text"); });
    return Prompt(popup, "dungeon.skip.title",
                  Column(Emblem("icons/arrow_next"_picture), Node(message).As(popup.SkipCount), Choices(stay, skip)));
}

Node BuildTemplate(DungeonStartPopup& popup)
{
    const Node wait =
        Button("NotYet", Style::Secondary).Label("shared.dungeon.cancel").OnClick(popup, &DungeonStartPopup::Close);
    const Node begin = Button("Begin").Label("dungeon.start.go").OnClick(popup, &DungeonStartPopup::ConfirmStart);
    return Dialog(popup, "dungeon.start.title",
                  Column(Emblem("icons/fight"_picture), Message("dungeon.start.text"), Choices(wait, begin)));
}

} // namespace Qel::UI
