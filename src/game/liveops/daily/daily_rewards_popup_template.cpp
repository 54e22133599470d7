/*
 * Builds the node trees of the day cards and the two popups, and ties their parts to the fields
 * that the popup code drives. The card kinds share one stack of layers and differ in size and in
 * the tile they hold; both popups share one frame with the claim button. Effects and marks start
 * hidden, and their tweens wait to be started by a claim. The first week's separator and hero card
 * are registered in the catalogue, because the popup loads them by address.
 */
#include "engine/assets/catalogue.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/liveops/daily/daily_rewards_popup.h"
#include "game/ui/animations/add_tweens.h"
#include "game/ui/animations/color_tweens.h"
#include "game/ui/animations/transform_tweens.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/flow_layout.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 184;
constexpr float CardHeight = 224;
/// Narrower, so that the week and its hero fit in one row at 16:9.
constexpr float WeekCardWidth = 166;
constexpr float WeekCardHeight = 214;
constexpr float HeroCardWidth = 280;
constexpr float HeroCardHeight = 340;
// Used for the icon and for the joint of the week's layout, which have to agree. For six day
// cards, six separators and the hero card the widths add up to 996 + 192 + 280 = 1468, before gaps
// and padding.
constexpr float SeparatorWidth = 32;
constexpr float ClaimButtonWidth = 460;
constexpr float CheckSize = 96;
// Larger than either day card, so the glow spills over the edges.
constexpr float GlowSize = 260;

/// A glow for each rarity, lit when a day of that rarity is claimed.
std::vector<Node> RarityEffects(DailyRewardUI::RarityParticleSystemDictionary& effects, float size)
{
    std::vector<Node> nodes;
    for (const GameData::RarityType rarity : GameData::Rarities) {
        Node glow = Picture("effects/glow"_picture)
                        .Size(size)
                        .Anchor(Align::Center)
                        .Tint(Palette::OfRarity(rarity))
                        .IgnoresPointer()
                        .Name("ClaimGlow")
                        .Inactive();
        // The entry goes in with an empty Ref first, so that As has a field to bind: the second
        // half of that same entry. FindEffect later looks it up by the rarity in the first half.
        effects.emplace_back(rarity, Ref<SceneObject>());
        glow.As(effects.back().second);
        nodes.push_back(glow);
    }
    return nodes;
}

/// The shade and the check mark over a collected day, and the tweens that bring them in.
Node ClaimedMark(DailyRewardUI& card, float width, float height)
{
    Node shade = Plate(Palette::Dim).Fill().Name("Blocker");
    auto& fade = Animations::AddFadeTween(shade, 0, 1, 0.3f);
    // Refresh switches the mark on for every collected day, also when a popup has just opened.
    // Started on enabling, the fade would play on all those cards at once; this way OnClaim starts
    // it on the claimed card.
    fade.StartOnEnabled = false;
    Node(shade).As(card.BlockerFadeAnimation);
    Node check = Icon("icons/check"_picture, CheckSize).Anchor(Align::Center).Name("Check");
    // Shrinks the check from 1.8 to its full size. OutBack overshoots, so it dips a little below 1
    // before it settles.
    auto& pop = Animations::AddScaleTween(check, 1.8f, 1, 0.35f, Ease::OutBack);
    pop.StartOnEnabled = false;
    Node(check).As(card.CheckmarkAnimation);
    // Ignores the pointer, so that the tile under the mark can still be reached for its tooltip.
    return Box("Claimed")
        .Size(width, height)
        .Anchor(Align::Center)
        .IgnoresPointer()
        .Children(shade, check)
        .As(card.ClaimedCheckMark)
        .Inactive();
}

/// A gold rim around the day that can be claimed, which pulses. A glow would vanish on the parchment.
Node Highlight(DailyRewardUI& card, float width, float height)
{
    // Added on both sides, since the plate is centred behind the card and only what sticks out is
    // seen. If the rim were 8, a card 184 wide would get a plate 200 wide.
    constexpr float Rim = Space::Tight;
    return Plate(Palette::Gold.Base)
        .Size(width + 2 * Rim, height + 2 * Rim)
        .Anchor(Align::Center)
        .IgnoresPointer()
        .Name("Due")
        .As(card.CurrentReward)
        .Inactive();
}

Node SlotTween(Node node, DailyRewardUI& card)
{
    // Sits on the face alone, so the day's number and tile jump while the plate and the highlight
    // stay still.
    auto& punch = Animations::AddPunchScaleTween(node, 0.18f, 0.35f);
    punch.StartOnEnabled = false;
    return node.As(card.SlotAnimation);
}

/// The layers of a card, whichever tile it holds.
Node Card(DailyRewardUI& card, const Node& tile, float width, float height)
{
    const Node day = Label("daily.day", Type::Name).As(card.DayText).Name("Day");
    // TileRoot covers just the tile, so a day without one still shows its number.
    const Node face = Column(day, Node(tile).As(card.TileRoot)).Gap(Space::Tight).Align(Align::Center).Fill();
    // Children are listed from back to front: the highlight lies behind the plate, and the glows
    // and the claimed mark lie over the face.
    return Box("DailyReward")
        .Size(width, height)
        .BlocksPointer()
        .Children(Highlight(card, width, height), Plate(Palette::Plaster.Light).Fill(), SlotTween(face, card),
                  RarityEffects(card.RarityParticleSystems, GlowSize), ClaimedMark(card, width, height));
}

Node ClaimButton(DailyRewardsPopup& popup)
{
    return Button("Claim", Style::Normal)
        .Label()
        .As("Label", popup.ClaimButtonText)
        .Width(ClaimButtonWidth)
        .As(popup.ClaimButton)
        .OnClick(popup, &DailyRewardsPopup::ClaimButtonClicked);
}

/// The parchment that holds `cards`, whose part "Items" takes them, over the claim button.
Node Popup(DailyRewardsPopup& popup, const Wording& title, Node cards, Node sheet)
{
    // `cards` must have a part named "Items". Both callers also place `cards` inside `sheet`, so
    // what is set here shows up in the sheet.
    cards.Part("Items").Padding(Space::Wide).Gap(Space::Normal);
    // AddCard and the first week's separators spawn under this node.
    cards.As("Items", popup.CardSpawnRoot);
    const Node column = Column(sheet, ClaimButton(popup).AlignSelf(Align::Center)).Gap(Space::Wide).Grow();
    return Screen(popup, title, column).Child(Tooltips(popup));
}

} // namespace

Node BuildTemplate(DailyRewardUI& card)
{
    // The cast picks the overload for the small reward tile. Without it this function would call
    // itself without end; the same holds for the first week's card below.
    return Card(card, BuildTemplate(static_cast<RewardItemUISmall&>(card)), CardWidth, CardHeight);
}

Node BuildTemplate(FirstWeekDailyRewardUI& card)
{
    return Card(card, BuildTemplate(static_cast<RewardItemUISmall&>(card)), WeekCardWidth, WeekCardHeight);
}

namespace {

Node BuildHeroRewardTemplate(FirstWeekDailyRewardUI& card)
{
    constexpr float Portrait = HeroCardWidth - 2 * Space::Normal;
    const Node level = Stack(Picture().Fill().As(card.LevelBg), Number({}, Type::Counter).Name("Level").As(card.Level))
                           .Size(72)
                           .Anchor(Align::TopLeft, Space::Tight);
    const Node count = Number({}, Type::Counter).Name("Count").Anchor(Align::BottomRight, Space::Normal).As(card.Count);
    // Some pictures fill two fields: the ground is both HeroBackground and Background, and the rim
    // is both Border and Frame. The shared card code and SetupHeroReward thus work on the same
    // images.
    const Node tile = OnGround(Ground::Dark, Box("HeroTile"))
                          .Size(Portrait, Portrait * 1.1f)
                          .Children(Picture().Fill().As(card.HeroBackground).As(card.Background),
                                    Picture().Fill(Space::Normal).As(card.IconBig),
                                    Picture().Size(96).Anchor(Align::Center).As(card.IconSmall).Inactive(),
                                    Picture().Fill().As(card.Border).As(card.Frame), level, count,
                                    Icon({}, 64).Anchor(Align::TopRight, Space::Tight).As(card.TypeIcon),
                                    Box("First").As(card.FirstMarker).Inactive());
    Node root = Card(card, tile, HeroCardWidth, HeroCardHeight).Name("HeroReward");
    // A second set beside the one from Card, 280 * 1.6 = 448 across. SetupHeroReward lights one of
    // these, and OnClaim one of the others.
    root.Children(RarityEffects(card.LastRewardAnimation, HeroCardWidth * 1.6f));
    return root;
}

Node BuildRewardSeparator()
{
    return Icon("icons/arrow_next"_picture, SeparatorWidth).Name("Separator").AlignSelf(Align::Center);
}

} // namespace

Node BuildTemplate(DailyRewardsPopup& popup)
{
    const Node list = ScrollGrid();
    return Popup(popup, "daily.calendar.title", list, Parchment(Node(list).Grow()).Grow());
}

Node BuildTemplate(FirstWeekDailyRewardsPopup& popup)
{
    // One line on a wide screen, and two of larger cards on a squarer one.
    const Node week =
        Stack(Box("Items").With<FlowLayout>([](FlowLayout& lines) { lines.Joint = SeparatorWidth; })).Name("Week");
    // Looked up by the name given to the box above, which Popup uses too, so a new name has to go
    // into all three places.
    const Node days = week.Part("Items");
    return Popup(popup, "daily.first_week.title", week, GrowingRoom(Parchment(week), &days));
}

void AddDailyRewardTemplates(Catalogue& catalogue)
{
    // These are the constants that the popup's two address fields start from, so its loads find
    // what is added here.
    catalogue.Add(FirstWeekDailyRewardsPopup::SeparatorAddress, &BuildRewardSeparator);
    // Names its builder outright, because BuildTemplate for this same type makes the ordinary day
    // card.
    catalogue.Add(FirstWeekDailyRewardsPopup::HeroCardAddress,
                  Template<FirstWeekDailyRewardUI>(&BuildHeroRewardTemplate));
}

} // namespace Qel::UI
