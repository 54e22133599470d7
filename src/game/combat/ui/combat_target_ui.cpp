/*
 * Marks the targeted fighter and takes the fight out of sight while a panel covers it, both on
 * messages from the bus. CombatTargetUI keeps a world position and projects it onto the canvas
 * every frame until the marker is hidden. CombatVisibilityController moves the fighters and fades
 * or disables their marks, then pauses or releases the fight's time through the manager.
 */
#include "game/combat/ui/combat_target_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_canvas.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/view/combat_camera.h"
#include "game/core/named_content.h"
#include "game/events/combat_events.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

namespace Qel::UI {

void CombatTargetUI::OnCreated()
{
    TargetImage->SetEnabled(false);
    Bus::Subscribe<Events::ShowCombatTarget>(*this, [this](const Events::ShowCombatTarget& message) {
        // A message without a target hides the ring even when Show is set.
        if (!message.Show || !message.Target) {
            HideTarget();
            return;
        }
        // The ring lies at the target's feet.
        ShowTarget(message.Target->GetObject().GetPosition());
    });
}

void CombatTargetUI::ShowTarget(Vec3 position)
{
    // The ring is placed before it is enabled, so it does not flash at the last target's spot.
    // Dropping the old updater keeps a second ShowTarget from leaving two of them running.
    Position = position;
    UpdatePosition();
    TargetImage->SetEnabled(true);
    TargetDisposable.Dispose();
    TargetDisposable = Timer::EveryFrame(*this, &CombatTargetUI::UpdatePosition);
}

void CombatTargetUI::HideTarget()
{
    TargetDisposable.Dispose();
    TargetImage->SetEnabled(false);
}

void CombatTargetUI::UpdatePosition()
{
    const Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, Position);
    TargetImage->GetRectTransform().SetAnchoredPosition({at.x, at.y});
}

Node BuildTemplate(CombatTargetUI& target)
{
    return Box("TargetMarker")
        .Fill()
        .Child(Picture("effects/ring_target"_picture).Name("Marker").Size(180, 90).As(target.TargetImage));
}

void CombatVisibilityController::OnCreated()
{
    Bus::Subscribe<Events::CombatUIShow>(*this,
                                         [this](const Events::CombatUIShow& message) { OnUIShowEvent(message.Show); });
}

void CombatVisibilityController::ClearForAResult()
{
    ResultShown = true;
    ShowTheFight(false);
}

void CombatVisibilityController::ShowTheFight(bool shown)
{
    // Moving the fighters hides them only if HiddenZ lies past the camera's far depth, so a
    // constant on the wrong side of it stops the build.
    static_assert(DefaultZ <= Combat::CombatCamera::FarDepth && HiddenZ > Combat::CombatCamera::FarDepth);
    if (CharactersRoot) {
        const Vec3 at = CharactersRoot->GetLocalPosition();
        CharactersRoot->SetLocalPosition({at.x, at.y, shown ? DefaultZ : HiddenZ});
    }
    if (HPBarsRenderController) {
        HPBarsRenderController->SetCanvasesEnabled(shown);
    }
    for (const Ref<WorldCanvas>& icons : StatusBars) {
        if (icons) {
            icons->SetEnabled(shown);
        }
    }
    for (const Ref<CanvasGroup>& group : {MainUI, Numbers}) {
        if (group) {
            group->SetAlpha(shown ? 1.f : 0.f);
        }
    }
}

void CombatVisibilityController::OnUIShowEvent(bool show)
{
    // Sight and time part after a result: closing a panel then leaves the fighters hidden, but
    // still releases time and calls OnUIShown.
    ShowTheFight(show && !ResultShown);
    Combat::CombatManager* manager = combatManagerSpawner ? combatManagerSpawner->CombatManager.Get() : nullptr;
    if (manager && manager->SpeedManager) {
        manager->SpeedManager->SetTimescalePaused(!show);
    }
    if (show && manager) {
        manager->OnUIShown();
    }
}

} // namespace Qel::UI
