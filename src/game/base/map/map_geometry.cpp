/*
 * Maps slots and painting pixels to world positions and plot art, with the slot's size choosing
 * both the depth and the picture.
 */
#include "game/base/map/map_geometry.h"

#include "game/base/map/building_slot.h"
#include "game/core/named_content.h"

namespace Qel::Base::MapGeometry {
namespace {

/// The ground painting's anchor, which stands at the world's origin.
constexpr Vec2 PaintingAnchor{2048, 1120};

} // namespace

GroundLine GroundLineOf(const BuildingSlot& slot)
{
    const float halfDepth = IsSmallSlot(slot.Type) ? SmallPlotHalfDepth : BigPlotHalfDepth;
    return {slot.GetObject().GetPosition() - Vec3(0, 0, halfDepth), GroundCamera::DepthRise};
}

void LayPlot(SpriteRenderer& plot, const BuildingSlot& slot)
{
    plot.SetSprite(Sprite::Load(IsSmallSlot(slot.Type) ? "terrain/plot_small"_picture : "terrain/plot_big"_picture));
}

Vec3 FromPainting(Vec2 pixel)
{
    // Pixel y grows downward, so it is subtracted from the anchor's: pixel (2148, 1020) becomes
    // (100, 100).
    return GroundCamera::OnPainting({pixel.x - PaintingAnchor.x, PaintingAnchor.y - pixel.y});
}

} // namespace Qel::Base::MapGeometry
