// The effects of a fight, pooled by kind: blows, casts, statuses and the shots that fly to their targets.
#pragma once

#include "engine/motion/curve.h"
#include "engine/scene/component.h"
#include "foundation/easing.h"
#include "foundation/ordered_map.h"
#include "foundation/pool.h"
#include "game/base/map/building_particle_behaviour.h"
#include "game/combat/view/combat_particle_type.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Qel {
class ClipPlayer;
}

namespace Qel::Combat {

using Base::BuildingParticleBehaviour;
using Base::WaitDurationParticle;

/// Plays its clip, then lasts its Duration.
class AnimatedParticle : public WaitDurationParticle {
public:
    Ref<ClipPlayer> Animation;

protected:
    void WaitLogic(Callback<> onDone) override;
};

/// Flies its moving part from where it was spawned to a target point, then lingers until TotalDuration.
class TargetedParticle : public BuildingParticleBehaviour {
public:
    Ref<SceneObject> MovingPart;
    /// In seconds.
    float MoveDuration = 0.25f;
    float TotalDuration = 0.4f;
    /// The height then follows its own curves over the share of the flight, rather than the straight line:
    /// `MovementAnimationTarget` gives the share of the rise to the target, and `AdditionalYMovementCurve` adds an arc
    /// in world units.
    bool UseAnimationCurves = false;
    /// Mirrors the rise for a target below the start, so that a shot that climbs early also drops late.
    bool FlipAnimationForLowerTargets = false;
    AnimationCurve MovementAnimationTarget = AnimationCurve::Linear();
    AnimationCurve AdditionalYMovementCurve;
    Easing::EasingFunction MovementInterpolation = Easing::EasingFunction::Linear;
    bool RotateBasedOnPreviousPosition = true;

    void MoveTo(Vec3 target);

protected:
    void WaitLogic(Callback<> onDone) override;

private:
    /// Where the moving part is at `share` of the way from `from`.
    Vec3 PositionAt(Vec3 from, float share) const;

    Vec3 LastPosition{0, 0, 0};
    Vec3 Target{0, 0, 0};
};

class CombatParticleSpawner : public Component {
public:
    using Init = std::function<void(BuildingParticleBehaviour&)>;

    class ParticlePool {
    public:
        ParticlePool(Template<BuildingParticleBehaviour> recipe, Ref<SceneObject> parent);

        Ref<BuildingParticleBehaviour> Rent() { return Items.Rent(); }
        void Return(Ref<BuildingParticleBehaviour> item) { Items.Return(std::move(item)); }
        int GetMadeCount() const { return Made; }

    private:
        Ref<BuildingParticleBehaviour> CreateInstance();

        Template<BuildingParticleBehaviour> Recipe;
        Ref<SceneObject> Parent;
        Pool<Ref<BuildingParticleBehaviour>> Items;
        int Made = 0;
    };

    /// Null outside a combat scene.
    static CombatParticleSpawner* Find();

    /// Nothing for None. The first request of a kind loads its template, so its particle arrives a frame later.
    void SpawnParticle(ParticleType type, Vec3 position, Init initAction = {});
    const ParticlePool* GetPool(ParticleType type) const;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CreatePool(ParticleType type, const std::string& address, std::function<void(ParticlePool&)> onLoaded);
    void CreateParticle(ParticlePool& pool, Vec3 position, const Init& initAction);

    OrderedMap<ParticleType, std::unique_ptr<ParticlePool>> Pools;
};

/// The template of each kind of effect, served under "Effects/Combat/" + its name.
Node BuildCombatParticle(ParticleType type);

} // namespace Qel::Combat
