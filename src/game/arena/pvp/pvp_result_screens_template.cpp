/*
 * Builds the node trees of the two result screens and binds their parts to the fields that the
 * screen classes use at run time. RankBars and BadgeSize are shared, so both screens show rank in
 * the same form. Parts that the code reveals later, such as badges, sparks and the victory's next
 * button, start inactive. The victory has two badge slots and a pair of spark effects for each
 * badge index; the defeat has one plain icon.
 */
#include "engine/motion/clip_player.h"
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/scene_back_button_handlers.h"

#include <fmt/format.h>

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float BadgeSize = 220;
constexpr float BarWidth = 640;
// In seconds, and shared by both clips, so a badge leaves in the time that another takes to
// arrive.
constexpr float BadgeClipLength = 0.35f;
/// The sparks of each badge: the four tiers, the end of the ladder and the top of the board.
constexpr std::array<std::uint32_t, 6> BadgeColors{0xD08A4E, 0xD9E2EA, 0xF2C94C, 0x8FE3D9, 0x9AD0FF, 0xE58CFF};

/// The tier's bar, or the score and the place at the top of the ladder.
Node RankBars(PvPRankView& rank)
{
    const Node regular = Column(Bar(BarColor::Gold, 0, 44).Width(BarWidth).As("Fill", rank.RankBarFillPoints),
                                Label("arena.rank_points", Type::Counter).Name("RankPoints").As(rank.RankPointsText))
                             .Gap(Space::Tight)
                             .Name("RegularRank")
                             .As(rank.RegularRank);
    // Starts hidden because ShowTier and ShowFinal turn on one of the two columns and turn off the
    // other. The place inside it waits for ShowPosition.
    const Node final = Column(Number().Name("Score").As(rank.RankPoints),
                              Label("arena.top_position").Name("TopPosition").As(rank.TopPosition).Inactive())
                           .Gap(Space::Tight)
                           .Name("FinalRank")
                           .As(rank.FinalRank)
                           .Inactive();
    return Column(Heading().Name("RankTitle").As(rank.RankTitle), regular, final)
        .Gap(Space::Normal)
        .Align(Align::Center);
}

// Makes a clip with two keys for scale and two for alpha, at 0 and at BadgeClipLength. OutBack
// carries the scale a little past its target before it settles; alpha has no such easing.
AnimationClip BadgeClip(std::string_view name, float fromScale, float toScale, float fromAlpha, float toAlpha)
{
    AnimationClip clip{std::string(name)};
    clip.Key("", ClipProperty::Scale, {{0, fromScale}, {BadgeClipLength, toScale, Ease::OutBack}})
        .Key("", ClipProperty::Alpha, {{0, fromAlpha}, {BadgeClipLength, toAlpha}});
    return clip;
}

// The callback writes the player into the slot by reference, so the slot must be the panel's own
// field and not a temporary copy. The icon has no picture until ShowBadge loads one.
Node Badge(PvPWinScreenUI::RankBadge& slot, int index)
{
    return Icon({}, BadgeSize)
        .Name(fmt::format("Badge{}", index + 1))
        .As(slot.Rank)
        .With<ClipPlayer>([&slot](ClipPlayer& player) {
            // The new badge grows from 0.6 to full size as it becomes opaque; the old one grows on
            // to 1.3 as it fades. The names must be those that ShowBadge and HideBadge play.
            player.AddClip(BadgeClip(PvPWinScreenUI::AppearAnimation, 0.6f, 1, 0, 1));
            player.AddClip(BadgeClip(PvPWinScreenUI::DisappearAnimation, 1, 1.3f, 1, 0));
            slot.Animation = player;
        })
        .Anchor(Align::Center)
        .Inactive();
}

// The particles start within a square of 132, which is 0.6 of the badge, and fly at between 0.4 of
// the given speed and all of it: 320 gives 128 to 320. The object is bound while inactive, and
// ShowBadge switches it on.
Node Sparks(std::string name, std::uint32_t color, int burst, float speed, float duration, Ref<SceneObject>& field)
{
    return UiParticles({.Picture = "effects/glow"_picture,
                        .Blend = BlendMode::Additive,
                        .Duration = duration,
                        .Burst = burst,
                        .Area = {BadgeSize * 0.6f, BadgeSize * 0.6f},
                        .Life = {0.5f, 1.1f},
                        .Speed = {speed * 0.4f, speed},
                        .Size = {24, 52},
                        .StartColor = Gradient(Color::Hex(color), Color::White())})
        .Name(std::move(name))
        .Anchor(Align::Center)
        .As(field)
        .Inactive();
}

} // namespace

Node BuildTemplate(PvPWinScreenUI& panel)
{
    // The badges stand in a box of their own, so that bringing one to the front reorders only them.
    const Node badges =
        Box("Badges").Size(BadgeSize, BadgeSize).Children(Badge(panel.RankIcons[0], 0), Badge(panel.RankIcons[1], 1));
    Node sparks = Box("Sparks").Size(BadgeSize, BadgeSize);
    // The loop index is the key under which ShowBadge looks up the sparks, so the order of
    // BadgeColors must follow the badge indexes. A new badge needs a colour here to have sparks.
    for (int badge = 0; badge < std::ssize(BadgeColors); ++badge) {
        const std::uint32_t color = BadgeColors[static_cast<std::size_t>(badge)];
        sparks.Child(Sparks(fmt::format("Appear{}", badge), color, 10, 60, 1.2f, panel.RankAppear[badge]));
        // A badge just reached gets 36 fast particles in a shorter burst, against 10 slow ones for
        // a badge that merely appears.
        sparks.Child(Sparks(fmt::format("RankUp{}", badge), color, 36, 320, 0.8f, panel.RankUp[badge]));
    }
    // The canvas group is what the panel's field refers to, since ShowNextButton fades the whole
    // button through its alpha.
    const Node next = Button("Next")
                          .Label("arena.next")
                          .OnClick(panel, &PvPWinScreenUI::PvPNextButtonClicked)
                          .With<InvokeButtonOnCombatBackClick>()
                          .With<CanvasGroup>()
                          .As(panel.NextButtonImage)
                          .Inactive();
    return Column(Stack(badges, sparks).Name("RankBadge"), RankBars(panel.Rank), next)
        .Gap(Space::Wide)
        .Align(Align::Center);
}

// Nothing is animated here, so the back button is active from the start. Setup fills in the icon
// and the rank.
Node BuildTemplate(PvPLoseScreenUI& screen)
{
    const Node back = Button("BackToBase")
                          .Label("arena.lose.back")
                          .OnClick(screen, &PvPLoseScreenUI::BackToBase)
                          .With<InvokeButtonOnCombatBackClick>();
    const Node panel = TitledParchment("arena.defeat", Column(Icon({}, BadgeSize).Name("RankIcon").As(screen.RankIcon),
                                                              RankBars(screen.Rank), back)
                                                           .Gap(Space::Wide)
                                                           .Align(Align::Center))
                           .Width(ResultSheetWidth);
    // The dimmed box covers the screen and blocks the pointer, so what lies behind it cannot be
    // pressed.
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), ResultFrame(panel)).Name("PvPLoseScreen").Fill();
}

} // namespace Qel::UI
