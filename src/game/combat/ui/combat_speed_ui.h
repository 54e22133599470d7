// The two switches of every fight: auto-battle and speed-up. Each has two faces, the one that turns it on while it is
// off and the one that turns it off while it is on.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Combat {
class CombatManagerSpawner;
}

namespace Qel::UI {

class GenericButton;

class CombatSpeedUI : public Component {
public:
    Ref<Combat::CombatManagerSpawner> combatManagerSpawner;
    Ref<GenericButton> EnableAuto;
    Ref<GenericButton> DisableAuto;
    Ref<GenericButton> EnableSpeedUp;
    Ref<GenericButton> DisbaleSpeedUp;

    void AutoToggled(bool isEnabled);
    void SpeedUpToggled(bool isEnabled);
    void UpdateAutoButtonState();
    void UpdateSpeedUpButtonState();
    /// Shows the saved choices.
    void Refresh();

    void Start() override { Refresh(); }
};

Node BuildTemplate(CombatSpeedUI& speed);

} // namespace Qel::UI
