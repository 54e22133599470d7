/*
 * Builds the blocks that an offer's page can show and registers them in the catalogue under fixed
 * addresses. Each builder lays out a picture beside a column of pieces and, through As, ties the
 * nodes to the fields of the block that SetContent and OnPurchased later use. The builders know
 * nothing of a particular offer: text, pictures and visibility come at setup.
 * AddOfferInfoTemplates has to run before a page asks for one of these addresses.
 */
#include "engine/assets/catalogue.h"
#include "engine/motion/figure_graphic.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/store/offers/iap_info_content.h"
#include "game/store/offers/iap_info_rewards.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The side of the picture's box. An icon may grow to MaxIconSize, 360 by default, and being
// centred it then reaches 20 past the box on each side.
constexpr float PictureSize = 320;
constexpr float InfoSize = 72;
constexpr float RewardsWidth = 680;

// Offers name their block by these strings, so changing one here means changing the offers' data
// as well.
constexpr std::string_view BundleAddress = "UI/OfferInfo/Bundle";
constexpr std::string_view HeroAddress = "UI/OfferInfo/Hero";
constexpr std::string_view ItemAddress = "UI/OfferInfo/Item";
constexpr std::string_view EventPackAddress = "UI/OfferInfo/EventPack";
constexpr std::string_view LootboxAddress = "UI/OfferInfo/Lootbox";
constexpr std::string_view BackdropAddress = "UI/OfferInfo/Backdrop";

/// The halo behind the picture, which jumps with it.
Node Halo(Ref<SceneObject>& field)
{
    return Picture("effects/glow"_picture)
        .Name("Halo")
        .Size(PictureSize)
        .Anchor(Align::Center)
        .IgnoresPointer()
        .As(field);
}

// A template because both the plain and the hero's picture use it. It fills Icon and
// IconParticles, which SetIcon and the purchase jump work on.
template <class IconKind>
Node PictureOf(IconKind& icon)
{
    return Box("Picture")
        .Size(PictureSize)
        .Children(Halo(icon.IconParticles), Picture().Name("Icon").Anchor(Align::Center).As(icon.Icon));
}

// Harmless in blocks for offers that are not timed, as its Setup hides it there. Being among the
// components is what gets it set up and told of a purchase.
Node OfferTimer(std::vector<Ref<IAPInfoComponent>>& components)
{
    return Embed<IAPInfoContentOfferTimer>(
               [](IAPInfoContentOfferTimer& timer) { return Embed<ShopTimedBadgeUI>().As(timer.Timer); })
        .Name("OfferTimer")
        .As(components)
        .AlignSelf(Align::Center);
}

// The caller chooses the kind of rewards display, and the block keeps it as the common base,
// through which SetContent spawns the rewards.
Node Rewards(IAPInfoContentBase& block, Node rewards)
{
    return rewards.Width(RewardsWidth).As(block.RewardsDisplay);
}

/// The picture on the left, and on the right what it gives under its further pieces.
Node Block(Node picture, std::vector<Node> pieces)
{
    return Row(std::move(picture), Column(std::move(pieces)).Gap(Space::Normal).Justify(Align::Center))
        .Gap(Space::Wide)
        .Fill();
}

/// The same, with a line under the picture.
Node Block(Node picture, Node caption, std::vector<Node> pieces)
{
    return Block(Column(std::move(picture), caption.Width(PictureSize)).Gap(Space::Tight).Justify(Align::Center),
                 std::move(pieces));
}

Node BuildBundle(IAPInfoContentBase& block)
{
    return Block(Embed<IAPInfoContentIcon>([](IAPInfoContentIcon& icon) { return PictureOf(icon); }).As(block.Icon),
                 {OfferTimer(block.InfoComponents), Rewards(block, Embed<IAPInfoContentRewards>())})
        .Name("BundleContent");
}

Node BuildHero(IAPInfoContentBase& block)
{
    const Node picture =
        Embed<IAPInfoContentHeroIcon>([&block](IAPInfoContentHeroIcon& icon) {
            // The info button finds the page through this link. Without it, a click on a hero not
            // yet bought would do nothing.
            icon.Content = block;
            return PictureOf(icon).Child(IconButton("HeroInfo", "icons/info"_picture, Style::Dark, InfoSize)
                                             .OnClick(icon, &IAPInfoContentHeroIcon::InfoButtonClicked)
                                             .Anchor(Align::BottomRight, Space::Normal));
        }).As(block.Icon);
    return Block(picture,
                 {OfferTimer(block.InfoComponents), Rewards(block, Embed<IAPInfoContentHeroesBundleRewards>())})
        .Name("HeroContent");
}

Node BuildItem(IAPInfoContentBase& block)
{
    // The effect text sits under the picture as its caption, yet it is one of the block's
    // components too, so SetContent fills it like the timer.
    const Node effect = Embed<IAPInfoContentItemEffect>([](IAPInfoContentItemEffect& piece) {
                            return Paragraph().Name("Effect").As(piece.EffectText);
                        }).As(block.InfoComponents);
    return Block(Embed<IAPInfoContentIcon>([](IAPInfoContentIcon& icon) { return PictureOf(icon); }).As(block.Icon),
                 effect, {OfferTimer(block.InfoComponents), Rewards(block, Embed<IAPInfoContentRewards>())})
        .Name("ItemContent");
}

Node BuildEventPack(IAPInfoContentBase& block)
{
    // Takes the place of the offer's timer here: the page closes with the event, not with the end
    // of a timed offer.
    const Node timer = Embed<IAPInfoContentEventTimer>(
                           [](IAPInfoContentEventTimer& piece) { return Embed<ShopEntryEventTimer>().As(piece.Timer); })
                           .Name("EventTimer")
                           .As(block.InfoComponents)
                           .AlignSelf(Align::Center);
    return Block(Embed<IAPInfoContentIcon>([](IAPInfoContentIcon& icon) { return PictureOf(icon); }).As(block.Icon),
                 {timer, Rewards(block, Embed<IAPInfoContentRewards>())})
        .Name("EventPackContent");
}

Node BuildLootbox(IAPInfoLootboxContent& block)
{
    // The chest is drawn from a rig and not from an image, so the block's Icon stays empty and the
    // base skips it. IAPInfoLootboxContent gives the chest its skin once the offer is known.
    const Node chest = UiSkeleton("rigs/chest"_rig)
                           .Name("Chest")
                           .Size(PictureSize)
                           .With<LootboxAnimationController>()
                           .As(block.LootboxIcon);
    return Block(Box("Picture").Size(PictureSize).Children(chest),
                 {Rewards(block, Embed<IAPInfoContentLootboxRewards>())})
        .Name("LootboxContent");
}

// The glow is 320 * 1.5 = 480 across and set off by 320 / 4 = 80 to the left. It carries no
// content component, as it is decoration only.
Node BuildBackdrop()
{
    // Rays behind the picture, at the left of the block.
    return Box("Backdrop")
        .Fill()
        .IgnoresPointer()
        .Child(Picture("effects/glow"_picture)
                   .Size(PictureSize * 1.5f)
                   .Anchor(Align::Left, {-PictureSize / 4, 0})
                   .Alpha(0.7f));
}

// Wraps a builder so that the object made carries a component of type Block, which the builder
// receives to fill. The page finds its block by looking for that component.
template <class Block>
Template<> BlockTemplate(Node (*build)(Block&))
{
    return Template<Block>([build](Block& block) { return build(block); });
}

} // namespace

void AddOfferInfoTemplates(Catalogue& catalogue)
{
    catalogue.Add(BundleAddress, BlockTemplate<IAPInfoContentBase>(&BuildBundle));
    catalogue.Add(HeroAddress, BlockTemplate<IAPInfoContentBase>(&BuildHero));
    catalogue.Add(ItemAddress, BlockTemplate<IAPInfoContentBase>(&BuildItem));
    catalogue.Add(EventPackAddress, BlockTemplate<IAPInfoContentBase>(&BuildEventPack));
    // Needs the derived type, or the override of SetContent that dresses the chest would not run.
    catalogue.Add(LootboxAddress, BlockTemplate<IAPInfoLootboxContent>(&BuildLootbox));
    catalogue.Add(BackdropAddress, &BuildBackdrop);
}

} // namespace Qel::UI
