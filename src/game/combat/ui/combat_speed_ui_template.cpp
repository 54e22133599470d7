#include "game/combat/ui/combat_speed_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(CombatSpeedUI& speed)
{
    const Node autoButton = Button("Auto", Style::Dark)
                                .Icon("icons/auto")
                                .Label("combat.auto")
                                .Restylable()
                                .As(speed.AutoButton)
                                .OnClick(speed, &CombatSpeedUI::ToggleAuto);
    const Node speedButton = Button("SpeedUp", Style::Dark)
                                 .Icon("icons/speed")
                                 .Label(Verbatim("\u00D72"))
                                 .Restylable()
                                 .As(speed.SpeedButton)
                                 .OnClick(speed, &CombatSpeedUI::ToggleSpeedUp);
    return Row(autoButton, speedButton).Name("SpeedControls").Gap(Space::Normal);
}

} // namespace Qel::UI
