// The after-images that trail a fighter while it runs: copies of its current still that fade where they were left.
#pragma once

#include "engine/motion/gradient.h"
#include "engine/scene/component.h"
#include "foundation/pool.h"

namespace Qel {
class SpriteRenderer;
}
namespace Qel::Settings {
struct CombatSettings;
}

namespace Qel::Combat {

/// One after-image. It does not move once placed, and shows the fighter's pose of the moment in the gradient's colour.
class GhostBehaviour : public Component {
public:
    static constexpr std::string_view Address = "Combat/Ghost";

    Ref<SpriteRenderer> Renderer;

    void Setup(Ref<SpriteRenderer> fighter, Gradient color);
    /// `onDone` runs once the after-image has faded.
    void Animate(Vec3 position, float lifetime, Callback<> onDone);

private:
    /// One frame of the fade; false once it has ended.
    bool AnimateGhostItem();

    Ref<SpriteRenderer> TargetSpriteRenderer;
    Gradient Color;
    float Elapsed = 0;
    float Lifetime = 0;
    Callback<> OnDone;
    Subscription Animation;
};

Node BuildTemplate(GhostBehaviour& ghost);

/// Idle, spawning from StartSpawning to StopSpawning, then draining for a second before the pool is emptied.
class CombatCharacterGhost : public Owner {
public:
    static constexpr float DrainSeconds = 1;

    CombatCharacterGhost(Ref<SpriteRenderer> character, Ref<SceneObject> parent, Gradient color);
    ~CombatCharacterGhost();

    void StartSpawning();
    void StopSpawning();
    void ForceEnd();

private:
    void SpawnNew();

    const Settings::CombatSettings& CombatSettings;
    Ref<SpriteRenderer> Character;
    Ref<SceneObject> Parent;
    Gradient Color;
    Template<GhostBehaviour> Recipe;
    std::unique_ptr<Pool<Ref<GhostBehaviour>>> GhostPool;
    std::vector<Ref<GhostBehaviour>> Made;
    Subscription SpawnListener;
    Subscription ClearPoolListener;
    DisposableGroup GhostLifetimeDisposables;
    int Live = 0;
};

} // namespace Qel::Combat
