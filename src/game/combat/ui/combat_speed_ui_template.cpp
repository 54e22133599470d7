/*
 * Builds one row of four buttons, two faces for each switch, and binds each to its field so that
 * CombatSpeedUI can swap the faces later. The faces that turn a switch on start visible and the
 * others inactive, which stands until Start calls Refresh.
 */
#include "game/combat/ui/combat_speed_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// A switch's face: lit while the switch is on.
Node Face(std::string_view name, bool lit, std::string_view icon, const Wording& label)
{
    return Button(std::string(name), lit ? Style::Normal : Style::Dark).Icon(icon).Label(label);
}

} // namespace

Node BuildTemplate(CombatSpeedUI& speed)
{
    // Takes the handler as a member pointer, so one helper serves both switches. A click passes
    // the state that it asks for: EnableAuto calls AutoToggled(true).
    const auto toggled = [&speed](void (CombatSpeedUI::*toggle)(bool), bool enabled) {
        return Callback<>(speed, [&speed, toggle, enabled] { (speed.*toggle)(enabled); });
    };
    // The escape takes exactly four hex digits, so the 2 after it is a plain digit.
    const Wording speedUp = Verbatim("\u00D72");
    return Row(Face("EnableAuto", false, "icons/auto"_picture, "combat.auto")
                   .As(speed.EnableAuto)
                   .OnClick(toggled(&CombatSpeedUI::AutoToggled, true)),
               Face("DisableAuto", true, "icons/auto"_picture, "combat.auto")
                   .As(speed.DisableAuto)
                   .OnClick(toggled(&CombatSpeedUI::AutoToggled, false))
                   .Inactive(),
               Face("EnableSpeedUp", false, "icons/speed"_picture, speedUp)
                   .As(speed.EnableSpeedUp)
                   .OnClick(toggled(&CombatSpeedUI::SpeedUpToggled, true)),
               Face("DisbaleSpeedUp", true, "icons/speed"_picture, speedUp)
                   .As(speed.DisbaleSpeedUp)
                   .OnClick(toggled(&CombatSpeedUI::SpeedUpToggled, false))
                   .Inactive())
        .Name("SpeedControls")
        .Gap(Space::Normal);
}

} // namespace Qel::UI
