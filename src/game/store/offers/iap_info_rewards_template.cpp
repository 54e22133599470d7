#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/named_content.h"
#include "game/store/offers/iap_info_rewards.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float TileSize = 120;
constexpr float TileHeight = TileSize + 40;
constexpr float GlowSize = TileSize + 2 * Space::Normal;
constexpr float Rim = 9;
constexpr float ResourceIconSize = 80;
constexpr int PossibleItemsColumns = 5;

/// The layers of a tile, from the ground up, inside what fades when it is owned and what pops when it appears. The
/// amount stands under the square, where a long range has room.
Node Tile(IAPInfoRewardUI& tile)
{
    // Over the tile's own art, as on a dark ground, and inside its frame, in a corner clear of a hero's face.
    const Node level = OnGround(Ground::Dark, Number({}, Type::SmallCounter).Name("Level"))
                           .Anchor(Align::BottomLeft, Rim + Space::Tight)
                           .Inactive();
    const Node square = Box("Square").Size(TileSize).Children(
        Picture().Name("Ground").Fill(Rim).As(tile.Background), Picture().Name("Icon").Fill(Rim * 2).As(tile.ItemIcon),
        Picture().Name("ResourceIcon").Size(ResourceIconSize).Anchor(Align::Center).As(tile.ResourceIcon).Inactive(),
        Picture().Name("Frame").Fill().As(tile.Frame), Node(level).As(tile.Level));
    const Node amount = Label({}, Type::Name).Name("Amount").Width(TileSize + Space::Wide).As(tile.Amount);
    const Node content = Column(square, Node(amount).Inactive())
                             .Name("Content")
                             .Gap(Space::Tight)
                             .Fill()
                             .Justify(Align::Top)
                             .With<CanvasGroup>()
                             .As(tile.ContentCanvasGroup);
    const Node owned = Box("Owned")
                           .Size(TileSize)
                           .Anchor(Align::Top)
                           .Child(Icon("icons/check"_picture, 72).Anchor(Align::Center))
                           .As(tile.OwnedOverlay);
    // Within the tile and the grid's padding, so that the list's edge never cuts it.
    const Node glow = Picture("effects/glow"_picture)
                          .Name("Glow")
                          .Size(GlowSize)
                          .Anchor(Align::Top, {0, (GlowSize - TileSize) / 2})
                          .IgnoresPointer()
                          .As(tile.GlowParticle)
                          .Inactive();
    const Node main =
        Box("Main").Fill().With<CanvasGroup>().As(tile.MainGroup).Children(content, Node(owned).Inactive());
    return Box("Reward").Size(TileSize + Space::Wide, TileHeight).BlocksPointer().Children(glow, main);
}

} // namespace

Node BuildTemplate(IAPInfoRewardUI& tile)
{
    return Tile(tile);
}

Node BuildTemplate(IAPInfoLootboxRewardEntryUI& tile)
{
    return Tile(tile).Name("ChestReward");
}

Node BuildTemplate(IAPInfoContentRewards& rewards)
{
    constexpr float GridGap = Space::Normal;
    // Two rows of tiles stand without scrolling; more rows scroll within the same height.
    constexpr float VisibleHeight = TileHeight * 2 + GridGap + 2 * Space::Normal;
    const Node grid = RewardGrid()
                          .Name("Tiles")
                          .Gap(GridGap)
                          .Columns(rewards.MaxColumnsCount)
                          .CellSize(TileSize + Space::Wide, TileHeight)
                          .Padding(Space::Normal)
                          .As(rewards.RewardParent)
                          .As(rewards.RewardsLayoutGroup);
    return Scroll(grid, ScrollDirection::Vertical).Name("Rewards").Height(VisibleHeight).As(rewards.DetailsScroll);
}

Node BuildTemplate(IAPInfoLootboxPossibleItemsUI& popup)
{
    const Node grid = RewardGrid()
                          .Name("Items")
                          .Gap(Space::Normal)
                          .Columns(PossibleItemsColumns)
                          .CellSize(TileSize + Space::Wide, TileHeight)
                          .Padding(Space::Tight)
                          .As(popup.ItemsParent);
    return Dialog(
               popup, "offer.possible_items",
               Column(Paragraph("offer.possible_items.text"),
                      Scroll(grid, ScrollDirection::Vertical).Name("List").Height(TileHeight * 3 + Space::Normal * 3))
                   .Gap(Space::Normal))
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
