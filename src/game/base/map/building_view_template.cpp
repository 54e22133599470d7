// The look of buildings and construction sites on the map.
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_view.h"
#include "game/base/map/map_geometry.h"
#include "game/core/named_content.h"

namespace Qel::Base {
namespace {

/// Where a bubble floats, over the top of the picture.
constexpr float BubbleGap = 0.2f;
/// Of the picture's width, what the building's walls take up; the rest is eaves, flags and props.
constexpr float BlockShare = 0.9f;

/// A picture standing on its anchor, a hit area around it, and a point over it for what floats there.
template <class Owner>
Node StandingPicture(std::string_view address, Owner& owner)
{
    Node model = WorldSprite(address).Name("Model").As(owner.Model);
    const Rect bounds = model.Get<SpriteRenderer>().GetLocalBounds();
    // The block that the building fills, rather than its picture's box, which would reach over its neighbours.
    const float width = bounds.Width * BlockShare;
    const float depth = width / 4;
    return Node()
        .With<HitArea>([&](HitArea& area) { area.Outline = HitArea::Plot(width, bounds.Max().y - depth); })
        .Children(WorldSprite({}, SortingLayer::Ground, MapGeometry::PlotOrder).Name("Plot").As(owner.Plot), model,
                  Node("BubblePoint").Position({0, bounds.Max().y + BubbleGap, 0}).As(owner.BubblePoint));
}

} // namespace

Node BuildBuildingView(std::string_view address)
{
    return Embed<BuildingView>([address](BuildingView& view) { return StandingPicture(address, view); });
}

Node BuildConstructionSite(std::string_view address)
{
    return Embed<BuildingConstruction>(
        [address](BuildingConstruction& site) { return StandingPicture(address, site); });
}

Node BuildTemplate(MoveWidget3D& widget)
{
    const auto arrow = [&](std::string name, float degrees) {
        return WorldSprite("icons/arrow_next"_picture, SortingLayer::Effects)
            .Name(std::move(name))
            .Rotation(degrees)
            .Scale(0.8f)
            .As(widget.Arrows);
    };
    return Node().Children(arrow("Up", 90), arrow("Down", -90), arrow("Right", 0), arrow("Left", 180));
}

} // namespace Qel::Base
