/*
 * Builds nodes that pair a renderer with what it shows, setting layer and order through one
 * helper.
 */
#include "engine/world/world_nodes.h"

#include "engine/motion/particle_system.h"
#include "engine/motion/skeleton.h"
#include "engine/world/figure_renderer.h"
#include "engine/world/sprite_renderer.h"

namespace Qel {
namespace {

template <class Renderer>
Node Sorted(std::string name, SortingLayer layer, int order)
{
    return Node(std::move(name)).With<Renderer>([&](Renderer& renderer) {
        renderer.Layer = layer;
        renderer.Order = order;
    });
}

} // namespace

Node WorldSprite(std::string_view address, SortingLayer layer, int order)
{
    const Node node = Sorted<SpriteRenderer>("Sprite", layer, order);
    // Without an address the sprite stays unset, and SpriteRenderer::Draw returns early.
    if (!address.empty()) {
        node.Get<SpriteRenderer>().SetSprite(Sprite::Load(address));
    }
    return node;
}

Node WorldSkeleton(std::string_view address, SortingLayer layer, int order)
{
    // The renderer's OnCreated requires a Figure on its own object, so the skeleton has to go on
    // the same node.
    return Sorted<FigureRenderer>("Skeleton", layer, order).With<Skeleton>([&](Skeleton& skeleton) {
        skeleton.SetRig(Rig::Load(address));
    });
}

Node WorldParticles(const ParticleSettings& settings, SortingLayer layer, int order)
{
    return Sorted<FigureRenderer>("Particles", layer, order).With<ParticleSystem>([&](ParticleSystem& system) {
        system.Settings = settings;
    });
}

} // namespace Qel
