// The marker over the fighter who is targeted now, and what hides and holds the fight while a panel covers it.
#pragma once

#include "engine/ui/ui_component.h"

#include <vector>

namespace Qel {
class Canvas;
class CanvasGroup;
class Image;
class WorldCanvas;
} // namespace Qel
namespace Qel::Combat {
class CombatManagerSpawner;
}

namespace Qel::UI {

class HPBarsRenderOrderController;

class CombatTargetUI : public UiComponent {
public:
    Ref<Image> TargetImage;
    Ref<Qel::Canvas> Canvas;

    void OnCreated() override;

private:
    void ShowTarget(Vec3 position);
    void HideTarget();
    void UpdatePosition();

    Vec3 Position{0, 0, 0};
    Subscription TargetDisposable;
};

Node BuildTemplate(CombatTargetUI& target);

class CombatVisibilityController : public Component {
public:
    /// The depth of the fighters while the fight shows, and while a panel covers it: beyond the camera's sight.
    static constexpr float DefaultZ = 0;
    static constexpr float HiddenZ = 100;

    /// Holds every fighter's view.
    Ref<SceneObject> CharactersRoot;
    Ref<HPBarsRenderOrderController> HPBarsRenderController;
    /// The fighters' status icons, which go with their health bars.
    std::vector<Ref<WorldCanvas>> StatusBars;
    Ref<CanvasGroup> MainUI;
    /// The floating numbers, held with the fight.
    Ref<CanvasGroup> Numbers;
    Ref<Combat::CombatManagerSpawner> combatManagerSpawner;

    void OnCreated() override;
    /// A result's sheet stands over the fight for good: the fighters go out of sight with their marks, as under a
    /// panel, for the sheet's edge would cut those beside it, and no panel closed later brings them back.
    void ClearForAResult();

private:
    void OnUIShowEvent(bool show);
    /// Shows or hides the fighters with their marks and the fight's own HUD.
    void ShowTheFight(bool shown);

    bool ResultShown = false;
};

} // namespace Qel::UI
