// The two switches of every fight: auto-battle and speed-up. Each button shows, by its colour, whether it is on.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Combat {
class CombatManagerSpawner;
}

namespace Qel::UI {

class GenericButton;

class CombatSpeedUI : public Component {
public:
    Ref<Combat::CombatManagerSpawner> Spawner;
    Ref<GenericButton> AutoButton;
    Ref<GenericButton> SpeedButton;

    void ToggleAuto();
    void ToggleSpeedUp();
    /// Shows the saved choices.
    void Refresh();

    void Start() override { Refresh(); }
};

Node BuildTemplate(CombatSpeedUI& speed);

} // namespace Qel::UI
