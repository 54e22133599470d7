/*
 * Lays out the question and its two answers: staying only closes the popup, while leaving goes
 * through RunAway, which closes it too, after ending a fight still undecided.
 */
#include "game/combat/ui/combat_run_away_popup.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(CombatRunAwayPopup& popup)
{
    const Node stay =
        Button("Stay", Style::Secondary).Label("combat.run_away.stay").OnClick(popup, &CombatRunAwayPopup::Close);
    const Node run =
        Button("RunAway", Style::Danger).Label("combat.run_away.leave").OnClick(popup, &CombatRunAwayPopup::RunAway);
    return Dialog(popup, "combat.run_away.title",
                  Column(Emblem("icons/warning"_picture), Message("combat.run_away.text"), Choices(stay, run)));
}

} // namespace Qel::UI
