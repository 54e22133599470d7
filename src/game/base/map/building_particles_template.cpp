// The look of the base map's effects.
#include "engine/motion/particle_system.h"
#include "engine/world/world_nodes.h"
#include "game/base/map/building_particles.h"
#include "game/core/named_content.h"
#include "game/ui/kit/theme.h"

namespace Qel::Base {
namespace {

using Kit::Palette::Gold;
using Kit::Palette::Rose;

// Loops with no end of its own, so it suits effects that are stopped from outside. The colour
// stays white and only the alpha falls, from 0.8 to 0, so no puff vanishes with a visible edge.
ParticleSettings Dust(float rate, Vec2 area)
{
    return {.Picture = "particles/dust"_picture,
            .Duration = 1,
            .Loop = true,
            .Rate = rate,
            .Area = area,
            .Life = {0.8f, 1.4f},
            .Speed = {20, 60},
            .Direction = {60, 120},
            .Size = {40, 80},
            .Spin = {-40, 40},
            .ColorOverLifetime = {Color::White().WithAlpha(0.8f), Color::White().WithAlpha(0)}};
}

// The hue comes from `StartColor`; the ramp over the lifetime is white and changes nothing but the
// alpha, so one ramp serves every picture and colour.
ParticleSettings Sparks(std::string picture, Color color, float rate, Vec2 area, bool loop = true)
{
    return {.Picture = std::move(picture),
            .Duration = 1,
            .Loop = loop,
            .Rate = rate,
            .Area = area,
            .Life = {0.7f, 1.2f},
            .Speed = {60, 140},
            .Direction = {70, 110},
            .Size = {22, 40},
            .StartColor = color,
            .ColorOverLifetime = {Color::White(), Color::White().WithAlpha(0)}};
}

// Emits once: `Loop` and `Rate` are left at their defaults and `count` gives the number of pieces.
// Speeds spread from half of `speed` up to it, so 260 gives 130 to 260, and the downward gravity
// bends the paths back.
ParticleSettings Burst(std::string picture, Color color, int count, float speed)
{
    return {.Picture = std::move(picture),
            .Duration = 0.2f,
            .Burst = count,
            .Area = {240, 120},
            .Life = {0.8f, 1.4f},
            .Speed = {speed * 0.5f, speed},
            .Direction = {30, 150},
            .Gravity = {0, -200},
            .Size = {30, 60},
            .Spin = {-90, 90},
            .StartColor = color,
            .ColorOverLifetime = {Color::White(), Color::White().WithAlpha(0)}};
}

// Builds nothing yet. The returned template holds its own copies of the settings and of
// `configure`, so it can run long after this call has returned, and each run makes a fresh root
// with fresh systems.
template <class Effect, class Configure>
Template<> EffectOf(std::vector<ParticleSettings> systems, Configure configure)
{
    return [systems, configure] {
        Node root("Effect");
        // The word `template` is needed because the type before it depends on `Effect`; without it
        // the `<` would be read as a comparison.
        Effect& effect = root.With<Effect>().template Get<Effect>();
        // Runs before the systems are added, so `configure` can set fields of the effect but finds
        // none of these systems in it yet.
        configure(effect);
        for (const ParticleSettings& settings : systems) {
            Node system = WorldParticles(settings);
            // Each system goes to two places: into the effect's list, through which the component
            // can reach it, and under the root, which puts it in the scene.
            effect.ParticleSystems.push_back(system.Get<ParticleSystem>());
            root.Child(system);
        }
        return root;
    };
}

template <class Effect>
Template<> EffectOf(std::vector<ParticleSettings> systems)
{
    return EffectOf<Effect>(std::move(systems), [](Effect&) {});
}

} // namespace

// Addresses are matched whole and with their case.
Template<> FindEffectTemplate(std::string_view address)
{
    // The small area is half as wide and half as high, a quarter of the big one. Rates don't
    // change with it, so `Dust(2, small)` lies four times as dense as `Dust(2, big)`.
    const Vec2 big{300, 120};
    const Vec2 small{150, 60};
    if (address == "Effects/District") {
        // A burst emits for 0.2 and its pieces live 1.4 at most, so the last is gone by 1.6,
        // within the duration of 2.
        return EffectOf<WaitDurationParticle>({Burst("particles/dust"_picture, Color::White(), 16, 260),
                                               Burst("particles/star"_picture, Gold.Base, 12, 420)},
                                              [](WaitDurationParticle& effect) { effect.Duration = 2; });
    }
    if (address == "Effects/Building" || address == "Effects/BuildingSmall") {
        return EffectOf<BuildingConstructionParticle>({Dust(2, address.ends_with("Small") ? small : big)});
    }
    if (address == "Effects/BuildingAd" || address == "Effects/BuildingAdSmall") {
        const Vec2 area = address.ends_with("Small") ? small : big;
        return EffectOf<BuildingConstructionParticle>(
            {Dust(3, area), Sparks("particles/spark"_picture, Kit::Palette::Blue.Light, 6, area)});
    }
    if (address == "Effects/BuildingPremium" || address == "Effects/BuildingPremiumSmall") {
        return EffectOf<BuildingConstructionPremiumParticle>({Burst("particles/star"_picture, Rose.Base, 18, 480),
                                                              Burst("particles/spark"_picture, Gold.Light, 14, 360)},
                                                             [](BuildingConstructionPremiumParticle& effect) {
                                                                 // Longer than the 0.2 for which the bursts emit, so
                                                                 // that the end of emission cuts nothing off.
                                                                 effect.EmissionEnd = 0.4f;
                                                                 // Longer than the longest life of a piece, 1.4, so
                                                                 // the last ones fade out before the effect is over.
                                                                 effect.EndDelay = 1.5f;
                                                             });
    }
    if (address == "Effects/Healing") {
        return EffectOf<BuildingActiveParticle>(
            {Sparks("particles/heart"_picture, Kit::Palette::Coral.Light, 2, small)},
            [](BuildingActiveParticle& effect) { effect.LocalOffset = {0, 1, 0}; });
    }
    if (address == "Effects/Training") {
        return EffectOf<BuildingActiveParticle>(
            {Sparks("particles/arrow_up"_picture, Kit::Palette::Green.Light, 2, small)},
            [](BuildingActiveParticle& effect) { effect.LocalOffset = {0, 1, 0}; });
    }
    if (address == "Effects/Crafting") {
        return EffectOf<BuildingActiveParticle>({Sparks("particles/spark"_picture, Gold.Light, 4, small)},
                                                [](BuildingActiveParticle& effect) { effect.LocalOffset = {0, 1, 0}; });
    }
    if (address == "Effects/New") {
        return EffectOf<BuildingNewParticle>({Sparks("particles/star"_picture, Gold.Light, 3, big)},
                                             [](BuildingNewParticle& effect) { effect.PosOffset = {0, 1, 0}; });
    }
    // An unknown address gives an empty template, not an error.
    return {};
}

} // namespace Qel::Base
