// The health bar over each fighter: a fill that jumps to the new health, a pale fill behind it that trails after one
// animation length, and a fade once the fighter has fallen. The bars of a scene are sorted by their controller.
#pragma once

#include "engine/scene/component.h"
#include "foundation/ordered_map.h"
#include "game/combat/view/graphic_states.h"

#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class WorldCanvas;
} // namespace Qel
namespace Qel::Settings {
struct CombatSettings;
}

namespace Qel::UI {

class HPBarsRenderOrderController;

class HPBarUI : public Component {
public:
    using SortingStates = Combat::SortingStates;

    /// The narrowest a living fighter's fill gets, in canvas units.
    static constexpr float MinValue = 5;
    // In seconds
    static constexpr float FadeOutDuration = 0.5f;
    static constexpr float FastFadeDuration = 0.2f;

    Ref<HPBarsRenderOrderController> RenderOrderController;
    /// Of both fills, in canvas units.
    float Width = 176;
    Ref<Image> HpFill;
    Ref<Image> DmgFill;
    Ref<SceneObject> Root;
    Ref<CanvasGroup> Fader;
    Ref<WorldCanvas> Canvas;
    bool IsDead = false;

    HPBarUI();

    /// Health over maximum health.
    void SetFillAmount(float value);
    void Show(bool show);
    /// In world units above the slot.
    void SetHealthBarPosition(float position);
    void SetSorting(SortingStates state);
    void KillTween();

    /// The width that each fill shows now, in canvas units.
    float GetHealthWidth() const;
    float GetDamageWidth() const;

    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Animate(Ref<Image> fill, float target, float delay, Subscription& listener, bool reportDone);
    void Fade(float target, float duration, Callback<> onDone = {});
    void OnComplete();

    const Settings::CombatSettings& CombatSettings;
    Subscription NextFrameListener;
    Subscription FadeOutListener;
    Subscription HealthAnimationListener;
    Subscription DamageTweenListener;
    /// The fill amounts that the running animations head for.
    float HpTarget = 0;
    float DmgTarget = 0;
};

/// Puts the bars of the fighters who can be chosen above the tint that dims the rest.
class HPBarsRenderOrderController : public Component {
public:
    using SortingStates = Combat::SortingStates;

    std::vector<Ref<HPBarUI>> HPBars;

    void SetSorting(HPBarUI& hpBar, SortingStates sortingState);
    void SetCanvasesEnabled(bool isEnabled);

    void Start() override;

private:
    bool Enabled = true;
};

/// A bar in the player's colour or the enemy's.
Node BuildHealthBar(bool player);

} // namespace Qel::UI
