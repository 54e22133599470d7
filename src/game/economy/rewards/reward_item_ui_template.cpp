/*
 * Builds the reward tile's shared layers and the two templates made from them. The small tile uses
 * the layers as they are, while the animated one wraps them in a canvas group with a glow behind.
 * Both icons, the level pill and the star start inactive, and Show switches on what the reward
 * calls for.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float TileSize = 150;
constexpr float Rim = 10;
constexpr float SmallIconSize = 96;
constexpr float FirstMarkerSize = 48;

} // namespace

Node RewardTileLayers(RewardItemUI& tile)
{
    // These nodes are const, so the Children call below wraps each in Node(...) to get a copy that
    // it can go on configuring.
    const Node count =
        Number({}, Type::Counter).Name("Count").Anchor(Align::BottomRight, {-Space::Normal, Space::Tight});
    // An item's level on the pill that the inventory's cards show it on.
    const Node level = Pill(Number({}, Type::SmallCounter).Name("Level"))
                           .Name("LevelPill")
                           .Anchor(Align::TopLeft, Space::Tight)
                           .Inactive();
    const Node first = Icon("icons/star"_picture, FirstMarkerSize).Name("First").Anchor(Align::TopRight, -Space::Tight);
    // Its numbers stand over the tile's art, white and outlined, also where the tile lies on parchment.
    return OnGround(Ground::Dark, Box("Tile"))
        .Size(TileSize)
        .Children(Picture().Fill(Rim).As(tile.Background), Picture().Fill(Rim * 2).As(tile.IconBig).Inactive(),
                  Picture().Size(SmallIconSize).Anchor(Align::Center, {0, Space::Tight}).As(tile.IconSmall).Inactive(),
                  Picture().Fill().As(tile.Frame), Node(count).As(tile.Count),
                  Node(level).As("Level", tile.Level).As(tile.LevelHolder),
                  Node(first).As(tile.FirstMarker).Inactive());
}

Node BuildTemplate(RewardItemUISmall& tile)
{
    return RewardTileLayers(tile).Name("RewardItem").BlocksPointer();
}

Node BuildTemplate(RewardItemUIAnimated& tile)
{
    // 150 * 1.8 gives 270, so the glow shows 60 past each side of the tile.
    constexpr float GlowSize = TileSize * 1.8f;
    const Node glow = Picture("effects/glow"_picture)
                          .Size(GlowSize)
                          .Anchor(Align::Center)
                          .IgnoresPointer()
                          .As(tile.GlowParticle)
                          .Inactive();
    // The group holds the tile without the glow, so the pop's scale and alpha leave the glow
    // alone. The outer box keeps the tile's size throughout, as only the group inside it is
    // scaled.
    const Node group = RewardTileLayers(tile).With<CanvasGroup>().Anchor(Align::Center).As(tile.MainGroup);
    return Box("RewardItem").Size(TileSize).BlocksPointer().Children(glow, group);
}

} // namespace Qel::UI
