/*
 * Keeps pools of effects, one for each particle type and one for each active-particle address, and
 * lends them out at a position. A spawn rents an idle effect, lets the caller prepare it and
 * starts it; when its wait ends it is switched off and returned to its pool. The waits here poll
 * every frame for a stop, a constructed building or a set time, then let EndAfter play out the end
 * delay.
 */
#include "game/base/map/building_particles.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/particle_system.h"
#include "foundation/frame_time.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::Base {
namespace {

struct LiveParticles {
    Ref<BuildingParticles> Instance;
};

} // namespace

// Stop has to come first, because it clears Waiting and would drop the timer added below it.
void EndingParticle::EndAfter(float endDelay, Callback<> onDone)
{
    Stop();
    auto elapsed = std::make_shared<float>(0);
    Timer::While(Waiting, [elapsed, endDelay, onDone] {
        *elapsed += Time::Delta();
        // With a delay of 2 and frames of 0.5, the fourth frame reaches exactly 2 and goes on; the
        // fifth ends the effect.
        if (*elapsed > endDelay) {
            onDone();
            return false;
        }
        return true;
    });
}

void BuildingStatusParticle::WaitLogic(Callback<> onDone)
{
    IsStopped = false;
    Timer::While(Waiting, [this, onDone] {
        if (!IsStopped) {
            return true;
        }
        EndAfter(EndDelay, onDone);
        return false;
    });
}

// Borrows relativeTo as parent, so that the offset, rotation and scale are applied in its space,
// then goes back to the former parent with the world placement kept. The effect therefore does not
// follow relativeTo afterwards.
void BuildingActiveParticle::SetPosition(SceneObject& relativeTo)
{
    SceneObject& object = GetObject();
    SceneObject* previous = object.GetParent();
    object.SetParent(relativeTo);
    object.SetLocalRotation(LocalRotation);
    object.SetLocalPosition(LocalOffset);
    object.SetLocalScale(LocalScale);
    object.SetParent(previous, /*worldPositionStays*/ true);
}

void BuildingNewParticle::SetPosition(SceneObject& relativeTo)
{
    SceneObject& object = GetObject();
    SceneObject* previous = object.GetParent();
    object.SetParent(relativeTo);
    object.SetLocalPosition({0, 0, 0});
    object.SetParent(previous, /*worldPositionStays*/ true);
    // Added in world space, so relativeTo's rotation and scale do not bend it: an origin at (5, 0,
    // 0) and an offset of (0, 1, 0) give (5, 1, 0).
    object.SetPosition(object.GetPosition() + PosOffset);
}

void BuildingConstructionParticle::WaitLogic(Callback<> onDone)
{
    // An instance comes back from its pool for another site.
    IsCancelled = false;
    Timer::While(Waiting, [this, onDone] {
        // An effect without a building ends on the first check, so Building must be set before the
        // effect starts.
        if (Building && !Building->Constructed.Get() && !IsCancelled) {
            return true;
        }
        EndAfter(EndDelay, onDone);
        return false;
    });
}

// Goes by time alone: once EmissionEnd has passed it stops emitting, whatever the state of the
// building.
void BuildingConstructionPremiumParticle::WaitLogic(Callback<> onDone)
{
    auto elapsed = std::make_shared<float>(0);
    Timer::While(Waiting, [this, elapsed, onDone] {
        *elapsed += Time::Delta();
        if (*elapsed <= EmissionEnd) {
            return true;
        }
        EndAfter(EndDelay, onDone);
        return false;
    });
}

BuildingParticles* BuildingParticles::Find()
{
    return Singleton<LiveParticles>().Instance;
}

void BuildingParticles::OnCreated()
{
    if (Find()) {
        // A second instance removes itself before setting IsInstance, so its OnDestroyed leaves
        // the registered one in place.
        DestroyObject();
        return;
    }
    Singleton<LiveParticles>().Instance = *this;
    IsInstance = true;
    const Settings::GeneralGameSettings& settings = GameSettingsHolder::Instance().GameSettings;
    for (const auto& [type, address] : settings.Particles) {
        CreatePool(address, [this, type](std::shared_ptr<ParticlePool> pool) { GenericParticlePool[type] = pool; });
    }
    for (const std::string& address : settings.BuildingActiveParticles) {
        CreatePool(address,
                   [this, address](std::shared_ptr<ParticlePool> pool) { ActiveParticlePool[address] = pool; });
    }
}

void BuildingParticles::OnDestroyed()
{
    if (IsInstance) {
        Singleton<LiveParticles>().Instance = nullptr;
    }
}

// The pool is added only once its prefab has loaded and its idle effects are made. Until then a
// spawn for that key does nothing, and its init is not called.
void BuildingParticles::CreatePool(const std::string& address, std::function<void(std::shared_ptr<ParticlePool>)> add)
{
    AddressableLoader::Load<BuildingParticleBehaviour>(
        address, {*this, [this, add](Template<BuildingParticleBehaviour> prefab) {
                      auto pool = std::make_shared<ParticlePool>();
                      pool->Prefab = std::move(prefab);
                      for (int i = 0; i < InitialPoolSize; ++i) {
                          if (const Ref<BuildingParticleBehaviour> effect = pool->Prefab.Instantiate(*this)) {
                              effect->SetActive(false);
                              pool->Idle.push_back(effect);
                          }
                      }
                      add(pool);
                  }});
}

void BuildingParticles::SpawnParticle(ParticleType type, Vec3 position, Init init)
{
    if (const std::shared_ptr<ParticlePool> pool = GenericParticlePool.GetOr(type)) {
        SpawnParticleFromPool(pool, position, init);
    }
}

void BuildingParticles::SpawnParticle(const std::string& address, Vec3 position, Init init)
{
    if (const std::shared_ptr<ParticlePool> pool = ActiveParticlePool.GetOr(address)) {
        SpawnParticleFromPool(pool, position, init);
    }
}

Ref<BuildingParticleBehaviour> BuildingParticles::Rent(ParticlePool& pool)
{
    // Idle effects destroyed in the meantime leave null references, which must go before one is
    // handed out.
    std::erase(pool.Idle, nullptr);
    Ref<BuildingParticleBehaviour> effect;
    if (pool.Idle.empty()) {
        // The pool has no upper limit: an effect made here joins Idle when it ends, so the pool
        // stays at its larger size.
        effect = pool.Prefab.Instantiate(*this);
    } else {
        effect = pool.Idle.back();
        pool.Idle.pop_back();
    }
    effect->SetActive(true);
    return effect;
}

void BuildingParticles::SpawnParticleFromPool(const std::shared_ptr<ParticlePool>& pool, Vec3 position,
                                              const Init& init)
{
    const Ref<BuildingParticleBehaviour> effect = Rent(*pool);
    effect->GetObject().SetPosition(position);
    // Must run before StartEffect, whose wait reads what init sets, such as the building of a
    // construction effect.
    if (init.GetFunction()) {
        init(*effect);
    }
    // A weak reference, so that a running effect does not keep its pool alive; if the pool is
    // gone, the effect is only switched off.
    const std::weak_ptr<ParticlePool> home = pool;
    effect->StartEffect({*effect, [effect, home] {
                             effect->SetActive(false);
                             if (const std::shared_ptr<ParticlePool> owner = home.lock()) {
                                 owner->Idle.push_back(effect);
                             }
                         }});
}

} // namespace Qel::Base
