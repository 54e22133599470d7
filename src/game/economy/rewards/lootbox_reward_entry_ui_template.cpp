/*
 * Lays out the node trees of the summary tile, the large hero card and the entry that holds both
 * beside a large item card. As ties a node to a field of its component, which is how code
 * elsewhere reaches the pictures and texts that start out empty here. Children are listed from the
 * bottom layer up, so their order decides what covers what.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/lootbox_reward_entry_ui.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float TileSize = LootboxRewardSmallUI::TileSize;
// The ground keeps this margin and a tile's face twice as much, 20, while the frame takes none and
// so covers the edges of both.
constexpr float Rim = 10;
constexpr float LargeItemWidth = 300;
constexpr float LargeItemHeight = 344;
constexpr float HeroWidth = 300;
constexpr float HeroHeight = 380;

} // namespace

Node BuildTemplate(LootboxRewardSmallUI& tile)
{
    const Node currency = Picture().Name("CurrencyIcon").Size(96).Anchor(Align::Center).As(tile.CurrencyIcon);
    const Node face = Box("Face").Fill(Rim * 2).Children(Picture().Name("Icon").Fill().As(tile.ItemIcon));
    // An item's level on the pill that the inventory's cards show it on, over the frame, whose corners are the
    // largest at the rarest.
    const Node level = Pill(Number({}, Type::SmallCounter).Name("Level").As(tile.CurrentLevel))
                           .Name("LevelPill")
                           .Anchor(Align::TopLeft, Space::Tight);
    // CurrencyDisplay starts active and ItemDisplay inactive, so showing an item or a hero means
    // switching both. The frame lies between them: over a currency's icon, but under the level
    // pill.
    const Node square = Box("Square").Size(TileSize).Children(
        Picture().Name("Ground").Fill(Rim).As(tile.Background),
        Box("CurrencyDisplay").Fill().Child(currency).As(tile.CurrencyDisplay),
        Picture().Name("Frame").Fill().As(tile.Frame),
        Box("ItemDisplay").Fill().Children(face, level).As(tile.ItemDisplay).Inactive());
    return Column(square, Label({}, Type::SmallName).Name("Amount").As(tile.CurrencyAmount).Width(tile.TileWidth))
        .Name("RewardTile")
        .Gap(Space::Tight)
        .BlocksPointer();
}

Node BuildTemplate(LootboxRewardLargeUI& card)
{
    return Box("HeroReward")
        .Size(HeroWidth, HeroHeight)
        .BlocksPointer()
        .Children(
            Picture().Name("Ground").Fill(Rim).As(card.Background), Picture().Name("Face").Fill(Rim).As(card.Icon),
            Picture().Name("Frame").Fill().As(card.Frame),
            Icon({}, 64).Name("Class").As(card.ClassType).Anchor(Align::TopLeft, Space::Normal),
            Stack(Icon({}, 88).As(card.RarityShield), Number({}, Type::Counter).Name("Level").As(card.CurrentLevel))
                .Anchor(Align::TopRight, Space::Normal),
            NameLabel().Name("Name").As(card.Name).Anchor(Align::Bottom, {0, -Space::Wide}));
}

Node BuildTemplate(LootboxRewardEntryUI& entry)
{
    // 380 * 1.5 gives 570, so the glow reaches 95 past the hero card above and below. It ignores
    // the pointer, or that overhang would catch presses.
    const Node glow = Picture("effects/glow"_picture)
                          .Name("Glow")
                          .Size(HeroHeight * 1.5f)
                          .Anchor(Align::Center)
                          .IgnoresPointer()
                          .As(entry.GlowParticles)
                          .Inactive();
    const Node large = Embed<ItemGalleryUIItem>([](ItemGalleryUIItem& card) {
                           return ItemCard(card, LargeItemWidth, LargeItemHeight).Name("ItemReward");
                       }).As(entry.RewardItemLargeDisplay);
    // The three displays share one place and only the small one starts active. The group's alpha
    // and scale act on whichever is shown, while the glow, a sibling listed first, stays behind
    // and unaffected.
    const Node group = Stack(Embed<LootboxRewardSmallUI>().As(entry.RewardSmallDisplay), Node(large).Inactive(),
                             Embed<LootboxRewardLargeUI>().As(entry.RewardHeroLargeDisplay).Inactive())
                           .Name("Main")
                           .With<CanvasGroup>()
                           .As(entry.MainGroup);
    return Stack(glow, group).Name("RewardEntry");
}

} // namespace Qel::UI
