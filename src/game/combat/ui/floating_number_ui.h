// The short texts that pop over a fighter when something happens to it (a blow, a heal, a miss, a status) and drift
// away, and the spawner that turns every ShowFloatingCombatText into one of them, from a pool.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/ui_component.h"
#include "foundation/pool.h"
#include "game/events/combat_events.h"

#include <memory>

namespace Qel {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Text;
} // namespace Qel
namespace Qel::Settings {
struct CombatSettings;
}

namespace Qel::UI {

class FloatingNumberUI : public UiComponent {
public:
    static constexpr std::string_view Address = "UI/Combat/FloatingNumberUI";

    Ref<Text> DamageText;
    Ref<SceneObject> Critical;
    Ref<Text> CriticalText;
    Ref<Image> EffectImage;
    Ref<CanvasGroup> FadeGroup;
    Ref<SceneObject> ChildTransform;
    Ref<Qel::Canvas> Canvas;
    Ref<Camera> MainCamera;

    FloatingNumberUI();

    void Init(Qel::Canvas& canvas, Camera* camera);
    /// `onDone` runs once the text has faded.
    void StartAnimation(Vec3 position, const Events::ShowFloatingCombatText& eventData, Callback<> onDone);
    /// On the arc of `radius` from straight up, between `from` and `to` radians.
    static Vec2 RandomPointOnUnitCircle(float radius, float from, float to);

    /// The colour that a message's text takes.
    static Color ChooseTextColor(const Events::ShowFloatingCombatText& eventData,
                                 const Settings::CombatSettings& settings);

    void OnDisabled() override;

protected:
    /// The whole text, from popping up to fading out.
    virtual float GetDuration() const;

private:
    void UpdatePosition();

    const Settings::CombatSettings& CombatSettings;
    Vec3 SpawnPosition{0, 0, 0};
    Sequence AnimationSequence;
    Subscription PositionUpdater;
    DisposableGroup Waiting{*this};
};

Node BuildTemplate(FloatingNumberUI& number);

class CombatDamageNumberSpawner : public UiComponent {
public:
    /// The numbers at rest wait here, hidden, for the next hit.
    using FloatingNumberPool = Pool<Ref<FloatingNumberUI>>;

    Ref<Qel::Canvas> Canvas;
    Ref<Camera> MainCamera;
    Ref<SceneObject> SpawnRoot;

    void OnCreated() override;
    void OnDestroyed() override;
    /// The numbers made so far, shown or resting.
    int GetMadeCount() const { return Made; }

private:
    void OnTextRequested(const Events::ShowFloatingCombatText& message);

    Template<FloatingNumberUI> Recipe;
    std::unique_ptr<FloatingNumberPool> NumberPool;
    int Made = 0;
};

} // namespace Qel::UI
