// Shows a tree of interface objects in the world, sorted among the sprites: a health bar, a name plate.
#pragma once

#include "engine/world/world_element.h"
#include "foundation/geometry.h"

namespace Qel {

class RectTransform;

/// Its children are measured in art pixels and hang around its object. They take no pointer.
class WorldCanvas : public WorldRenderer {
public:
    void OnCreated() override;
    void Draw(DrawList& list, const WorldView& view) const override;

    /// Where `part`, one of its children, stands on the screen as the main camera sees it now, in screen pixels;
    /// empty without a camera. Lays the tree out first, as a drawing would.
    Rect GetScreenRectOf(const RectTransform& part);
};

} // namespace Qel
