/*
 * Switches automatic play and the faster pace of a fight, and keeps each pair of on and off
 * buttons in step. A toggle writes to the fight's speed manager and then redraws from what the
 * manager reports, not from the value asked for. Refresh redraws both pairs and changes nothing.
 */
#include "game/combat/ui/combat_speed_ui.h"

#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {
namespace {

// Null while there is no spawner, fight or speed manager, so callers check it each time.
Combat::CombatSpeedManager* SpeedOf(const Ref<Combat::CombatManagerSpawner>& spawner)
{
    Combat::CombatManager* manager = spawner ? spawner->CombatManager.Get() : nullptr;
    return manager ? manager->SpeedManager.get() : nullptr;
}

void ShowFace(const Ref<GenericButton>& turnOn, const Ref<GenericButton>& turnOff, bool on)
{
    if (turnOn) {
        turnOn->GetObject().SetActive(!on);
    }
    if (turnOff) {
        turnOff->GetObject().SetActive(on);
    }
}

} // namespace

void CombatSpeedUI::AutoToggled(bool isEnabled)
{
    if (auto* speed = SpeedOf(combatManagerSpawner)) {
        speed->SetAutoEnabled(isEnabled);
    }
    UpdateAutoButtonState();
}

void CombatSpeedUI::SpeedUpToggled(bool isEnabled)
{
    if (auto* speed = SpeedOf(combatManagerSpawner)) {
        speed->SetSpeedUpEnabled(isEnabled);
    }
    UpdateSpeedUpButtonState();
}

void CombatSpeedUI::UpdateAutoButtonState()
{
    const auto* speed = SpeedOf(combatManagerSpawner);
    // With no fight the state counts as off, and the button that turns it on is shown.
    ShowFace(EnableAuto, DisableAuto, speed && speed->AutoEnabled());
}

void CombatSpeedUI::UpdateSpeedUpButtonState()
{
    const auto* speed = SpeedOf(combatManagerSpawner);
    ShowFace(EnableSpeedUp, DisbaleSpeedUp, speed && speed->SpeedUpEnabled());
}

void CombatSpeedUI::Refresh()
{
    UpdateAutoButtonState();
    UpdateSpeedUpButtonState();
}

} // namespace Qel::UI
