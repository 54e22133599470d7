// The pooled effects of the base map.
#pragma once

#include "engine/scene/component.h"
#include "game/base/map/building_particle_type.h"

namespace Qel::Base {

// TODO(base-map): only what the buildings call is here so far.
class BuildingParticles : public Component {
public:
    using ParticleType = BuildingParticleType;

    /// Null outside the base.
    static BuildingParticles* Find() { return nullptr; }

    void SpawnParticle(ParticleType, Vec3 /*position*/) {}
};

} // namespace Qel::Base
