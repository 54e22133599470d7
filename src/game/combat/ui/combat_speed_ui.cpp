#include "game/combat/ui/combat_speed_ui.h"

#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {
namespace {

Combat::CombatSpeedManager* SpeedOf(const Ref<Combat::CombatManagerSpawner>& spawner)
{
    Combat::CombatManager* manager = spawner ? spawner->CombatManager.Get() : nullptr;
    return manager ? manager->SpeedManager.get() : nullptr;
}

void ShowState(GenericButton& button, bool on)
{
    button.UpdateImageStyle(Kit::ButtonImageData(on ? Kit::Style::Normal : Kit::Style::Dark));
}

} // namespace

void CombatSpeedUI::ToggleAuto()
{
    if (auto* speed = SpeedOf(Spawner)) {
        speed->SetAutoEnabled(!speed->AutoEnabled());
    }
    Refresh();
}

void CombatSpeedUI::ToggleSpeedUp()
{
    if (auto* speed = SpeedOf(Spawner)) {
        speed->SetSpeedUpEnabled(!speed->SpeedUpEnabled());
    }
    Refresh();
}

void CombatSpeedUI::Refresh()
{
    const auto* speed = SpeedOf(Spawner);
    ShowState(*AutoButton, speed && speed->AutoEnabled());
    ShowState(*SpeedButton, speed && speed->SpeedUpEnabled());
}

} // namespace Qel::UI
