// The pooled effects of the base map: clearing a district, construction sites, and buildings at work or new.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "game/base/map/building_particle_behaviour.h"
#include "game/base/map/building_particle_type.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Base {

class BaseBuilding;

/// An effect that, once told to, stops emitting and lets what it has emitted live out before it is over.
class EndingParticle : public BuildingParticleBehaviour {
protected:
    /// Stops, and is over once frames of more than `endDelay` seconds in all have passed.
    void EndAfter(float endDelay, Callback<> onDone);
};

/// Plays over a building until the building no longer wants it.
class BuildingStatusParticle : public EndingParticle {
public:
    float EndDelay = 1;

    void StopPlaying() { IsStopped = true; }

protected:
    void WaitLogic(Callback<> onDone) override;

private:
    bool IsStopped = false;
};

/// Plays while a building works (heals, trains, crafts).
class BuildingActiveParticle : public BuildingStatusParticle {
public:
    Vec3 LocalOffset{0, 0, 0};
    float LocalRotation = 0;
    Vec3 LocalScale{1, 1, 1};

    /// Takes its place on the building, and then belongs to its pool's parent again.
    void SetPosition(SceneObject& relativeTo);
};

/// Plays over a building that has not been looked at yet.
class BuildingNewParticle : public BuildingStatusParticle {
public:
    Vec3 PosOffset{0, 0, 0};

    void SetPosition(SceneObject& relativeTo);
};

/// Plays over a construction site until its building is constructed.
class BuildingConstructionParticle : public EndingParticle {
public:
    float EndDelay = 1;

    void Setup(std::shared_ptr<BaseBuilding> building) { Building = std::move(building); }
    /// Ends it whatever its building does: stops, and goes back to its pool after `EndDelay`.
    void Cancel() { IsCancelled = true; }

protected:
    void WaitLogic(Callback<> onDone) override;

private:
    std::shared_ptr<BaseBuilding> Building;
    bool IsCancelled = false;
};

/// A burst for a construction finished with gems.
class BuildingConstructionPremiumParticle : public EndingParticle {
public:
    float EmissionEnd = 1;
    float EndDelay = 1;

    void OnUpgradeCancelled() { Stop(); }

protected:
    void WaitLogic(Callback<> onDone) override;
};

/// The base scene's one keeper of effect pools, by type for districts and sites, and by address for buildings. A
/// pool exists from the frame on which its template has loaded; until then, and for a key without one, a spawn shows
/// nothing.
class BuildingParticles : public Component {
public:
    using ParticleType = BuildingParticleType;
    using Init = Callback<BuildingParticleBehaviour&>;

    static constexpr int InitialPoolSize = 1;

    /// Null outside the base.
    static BuildingParticles* Find();

    void SpawnParticle(ParticleType type, Vec3 position, Init init = {});
    void SpawnParticle(const std::string& address, Vec3 position, Init init = {});

    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct ParticlePool {
        Template<BuildingParticleBehaviour> Prefab;
        std::vector<Ref<BuildingParticleBehaviour>> Idle;
    };

    void CreatePool(const std::string& address, std::function<void(std::shared_ptr<ParticlePool>)> add);
    void SpawnParticleFromPool(const std::shared_ptr<ParticlePool>& pool, Vec3 position, const Init& init);
    Ref<BuildingParticleBehaviour> Rent(ParticlePool& pool);

    OrderedMap<ParticleType, std::shared_ptr<ParticlePool>> GenericParticlePool;
    OrderedMap<std::string, std::shared_ptr<ParticlePool>> ActiveParticlePool;
    bool IsInstance = false;
};

/// The templates of the effects, by their addresses under "Effects/".
Template<> FindEffectTemplate(std::string_view address);

} // namespace Qel::Base
