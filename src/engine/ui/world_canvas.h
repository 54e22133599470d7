// Shows a tree of interface objects in the world, sorted among the sprites: a health bar, a name plate.
#pragma once

#include "engine/world/world_element.h"

namespace Qel {

/// Its children are measured in art pixels and hang around its object. They take no pointer.
class WorldCanvas : public WorldRenderer {
public:
    void OnCreated() override;
    void Draw(DrawList& list, const WorldView& view) const override;
};

} // namespace Qel
