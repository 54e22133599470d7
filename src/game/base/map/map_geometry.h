// How the base map's art lies on the ground, in world units.
#pragma once

#include "engine/world/ground_camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/color.h"

namespace Qel::Base {

class BuildingSlot;

namespace MapGeometry {

/// From the middle of a plot to its front corner, along z: the plot art is 2:1, so half its height on the screen.
constexpr float BigPlotHalfDepth = 1.41f / GroundCamera::DepthRise;
constexpr float SmallPlotHalfDepth = 0.67f / GroundCamera::DepthRise;
/// The rows give the heights of buildings in storeys; a storey is this many units of the picture.
constexpr float UnitsPerBuildingHeight = 1.5f;

/// The ground's own pieces lie on it in this order.
enum GroundOrder { PaintingOrder, OvergrowthOrder, PlotOrder, SlotMarkOrder, OutlineOrder, DistrictTapOrder };

/// The line along the two near edges of the slot's plot, below which what sinks is out of sight.
GroundLine GroundLineOf(const BuildingSlot& slot);

/// Puts the bare earth of the slot's size under a building or site.
void LayPlot(SpriteRenderer& plot, const BuildingSlot& slot);

/// From a pixel of the ground painting (y down from its top) to the world.
Vec3 FromPainting(Vec2 pixel);

} // namespace MapGeometry
} // namespace Qel::Base
