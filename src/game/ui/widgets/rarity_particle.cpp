/*
 * Recolours a set of particle systems for a rarity and restarts them on request. Entries with an
 * empty Particle are skipped.
 */
#include "game/ui/widgets/rarity_particle.h"

#include "engine/motion/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Qel::UI {

void RarityParticle::SetRarity(GameData::RarityType rarity, bool restartOnSet)
{
    for (const RarityParticleSystem& entry : ParticleSystems) {
        if (!entry.Particle) {
            continue;
        }
        ParticleSettings& settings = entry.Particle->Settings;
        const Gradient* start = entry.RarityColors.Find(rarity);
        const Gradient* overLife = entry.ColorOverLifetime.Find(rarity);
        // The two maps are independent: a rarity found in only one changes that setting and leaves
        // the other as it was.
        if (start) {
            settings.StartColor = *start;
        }
        if (overLife) {
            settings.ColorOverLifetime = *overLife;
        }
        // Only a rarity missing from both maps gets here, whatever restartOnSet says.
        if (!start && !overLife) {
            entry.Particle->GetObject().SetActive(false);
        } else if (restartOnSet) {
            Restart(*entry.Particle);
        }
    }
}

void RarityParticle::RestartParticles()
{
    for (const RarityParticleSystem& entry : ParticleSystems) {
        if (entry.Particle) {
            Restart(*entry.Particle);
        }
    }
}

void RarityParticle::Restart(ParticleSystem& system)
{
    // A prewarmed system starts as though a round had passed: the engine's restart sees to that.
    system.GetObject().SetActive(true);
    system.Restart();
}

} // namespace Qel::UI
