// The pieces from which templates build the world.
#pragma once

#include "engine/scene/node.h"
#include "engine/world/world_element.h"

#include <string_view>

namespace Qel {

struct ParticleSettings;

/// An object with a SpriteRenderer, which shows nothing when the address is empty.
Node WorldSprite(std::string_view address = {}, SortingLayer layer = SortingLayer::Default, int order = 0);
/// An object with a Skeleton of the rig at `address` ("rigs/chest").
Node WorldSkeleton(std::string_view address, SortingLayer layer = SortingLayer::Default, int order = 0);
/// An object with a ParticleSystem.
Node WorldParticles(const ParticleSettings& settings, SortingLayer layer = SortingLayer::Effects, int order = 0);

} // namespace Qel
