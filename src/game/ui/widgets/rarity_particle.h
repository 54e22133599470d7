// Sparks and glows that take the colours of a rarity: a common reward glints grey, a legendary one gold.
#pragma once

#include "engine/motion/gradient.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "foundation/ordered_map.h"
#include "game/gamedata/enums/rarity_type.h"

#include <vector>

namespace Qel {
class ParticleSystem;
}

namespace Qel::UI {

class RarityParticle : public Component {
public:
    using RarityGradients = OrderedMap<GameData::RarityType, Gradient>;

    /// One system and its colours by rarity. A rarity missing from both maps switches the system off.
    struct RarityParticleSystem {
        Ref<ParticleSystem> Particle;
        /// The colour that each particle is born with.
        RarityGradients RarityColors;
        RarityGradients ColorOverLifetime;
    };

    std::vector<RarityParticleSystem> ParticleSystems;

    void SetRarity(GameData::RarityType rarity, bool restartOnSet);
    /// From the beginning, with whatever was emitted cleared.
    void RestartParticles();

private:
    static void Restart(ParticleSystem& system);
};

} // namespace Qel::UI
