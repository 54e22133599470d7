// The base of every pooled one-shot effect, on the base map and in fights: it plays the effect's particle systems and
// says, through its wait, when the effect is over and may go back to its pool.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Qel {
class ParticleSystem;
}

namespace Qel::Base {

class BuildingParticleBehaviour : public Component {
public:
    std::vector<Ref<ParticleSystem>> ParticleSystems;

    /// Plays every system; `onDone` runs when WaitLogic says the effect is over.
    void StartEffect(Callback<> onDone);
    void Stop();
    /// Turns the effect to face the other way; asking for the present state changes nothing.
    void Mirror(bool mirror);
    void Flip(bool flip);

protected:
    /// The base effect never ends by itself, so it never goes back to a pool.
    virtual void WaitLogic(Callback<> onDone);

    /// The wait under way, dropped by the next start.
    DisposableGroup Waiting{*this};

private:
    bool isMirrored = false;
    bool isFlipped = false;
};

/// Over after a fixed time.
class WaitDurationParticle : public BuildingParticleBehaviour {
public:
    /// In seconds.
    float Duration = 1;

protected:
    void WaitLogic(Callback<> onDone) override;
};

} // namespace Qel::Base
