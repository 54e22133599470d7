/*
 * Restarts an effect's particle systems, then leaves it to the virtual WaitLogic to decide when
 * the end callback runs. Waiting holds the timers of the present run, and both a new start and a
 * stop clear it.
 */
#include "game/base/map/building_particle_behaviour.h"

#include "engine/motion/particle_system.h"
#include "foundation/timer.h"

namespace Qel::Base {
namespace {

// Two turns cancel out: with Mirror and Flip both on, an x scale of 2 goes to -2 and back to 2.
void TurnAround(SceneObject& object)
{
    Vec3 scale = object.GetLocalScale();
    scale.x = -scale.x;
    object.SetLocalScale(scale);
}

} // namespace

void BuildingParticleBehaviour::StartEffect(Callback<> onDone)
{
    Waiting.Clear();
    for (const Ref<ParticleSystem>& system : ParticleSystems) {
        if (system) {
            system->Restart();
        }
    }
    WaitLogic(std::move(onDone));
}

void BuildingParticleBehaviour::Stop()
{
    // Drops the pending end callback too, so it runs only if a new wait is added afterwards.
    Waiting.Clear();
    for (const Ref<ParticleSystem>& system : ParticleSystems) {
        if (system) {
            system->Stop();
        }
    }
}

void BuildingParticleBehaviour::Mirror(bool mirror)
{
    if (mirror != isMirrored) {
        TurnAround(GetObject());
        isMirrored = mirror;
    }
}

// The world is flat, so half a turn about the vertical axis shows as a mirror image.
void BuildingParticleBehaviour::Flip(bool flip)
{
    if (flip != isFlipped) {
        TurnAround(GetObject());
        isFlipped = flip;
    }
}

void BuildingParticleBehaviour::WaitLogic(Callback<>) {}

void WaitDurationParticle::WaitLogic(Callback<> onDone)
{
    Waiting.Add(Timer::After(Waiting, Duration, [onDone] { onDone(); }));
}

} // namespace Qel::Base
