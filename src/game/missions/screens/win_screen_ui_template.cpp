#include "engine/motion/animation_clip.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/core/named_content.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/grow_to_room.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/scene_back_button_handlers.h"
#include "game/ui/widgets/rarity_particle.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PortraitSize = 150;
/// Wide enough for a hero's health in the thousands, "12480/12480", inside the bar.
constexpr float CardWidth = 240;
constexpr float HeartSize = 48;
constexpr float HealthBarHeight = 40;
constexpr float RankStarSize = 36;
constexpr float StarBarWidth = 640;
constexpr float StarSize = 120;
/// A lit star lands from this size.
constexpr float StarLandingScale = 1.8f;
/// The room of the results and of the spoils: with the ribbon over it and the margins round it, as much as a screen of
/// 16:9 has under the band of a full screen's header and over the Skip.
constexpr float TabsHeight = 620;
constexpr float NextButtonRoom = 120;
constexpr float AdvertCurrencySize = 48;
/// The spoils of a full first win shrink as far as this to fit the sheet with the advert's row, rather than squeeze
/// their captions: their least words, what three stars would pay, still read at it.
constexpr float SpoilsLeastScale = 0.92f;

/// The results' entrance: the sheet's content grows in as dialogs do, and the empty stars follow it.
AnimationClip IntroClip()
{
    AnimationClip clip{std::string(WinScreenAnimation::IntroClip)};
    clip.Key("ResultsGroup", ClipProperty::Scale, {{0, 0.85f}, {0.22f, 1, Ease::OutBack}})
        .Key("ResultsGroup/MissionResults/Stars", ClipProperty::Scale,
             {{0, 0.5f}, {0.12f, 0.5f}, {0.4f, 1, Ease::OutBack}});
    return clip;
}

/// The sparks of a star as the bar reaches it, in the colours of the rarity it is given.
Node StarGlow(WinScreenStar& star)
{
    Node sparks = UiParticles({.Picture = "effects/glow"_picture,
                               .Blend = BlendMode::Additive,
                               .Duration = 0.6f,
                               .Burst = 16,
                               .Area = {StarSize * 0.4f, StarSize * 0.4f},
                               .Life = {0.35f, 0.7f},
                               .Speed = {90, 240},
                               .Size = {22, 46}})
                      .Name("Glow")
                      .Anchor(Align::Center)
                      .IgnoresPointer()
                      .Inactive();
    RarityParticle& glow = sparks.With<RarityParticle>().Get<RarityParticle>();
    RarityParticle::RarityParticleSystem system{.Particle = sparks.Get<ParticleSystem>()};
    for (const GameData::RarityType rarity : GameData::Rarities) {
        system.RarityColors.Set(rarity, Gradient(Palette::OfRarity(rarity), Color::White()));
    }
    glow.ParticleSystems.push_back(std::move(system));
    star.Glow = glow;
    return sparks;
}

Node ResultStar(std::vector<Ref<WinScreenStar>>& stars)
{
    Node slot = Stack().Name("Star").Size(StarSize, StarSize).With<WinScreenStar>();
    WinScreenStar& star = slot.Get<WinScreenStar>();
    const Node lit = Icon("icons/star"_picture, StarSize)
                         .Name("Active")
                         .As(star.Active)
                         .Anchor(Align::Center)
                         .Scale(StarLandingScale)
                         .Inactive();
    slot.Children(Icon("icons/star_empty"_picture, StarSize).Name("Empty"), StarGlow(star), lit);
    stars.emplace_back(star);
    return slot;
}

} // namespace

Node BuildTemplate(WinScreenHero& row)
{
    // Each figure of the card stands by its own sign, so that none is taken for another: the rank by a star and the
    // level on a band across the portrait, and apart from them, the health that is left in its bar beside a heart.
    const Node rank =
        Row(Icon("icons/star"_picture, RankStarSize), Number({}, Type::SmallCounter).Name("Rank").As(row.Rank))
            .Name("RankMark")
            .Gap(0)
            .Anchor(Align::TopRight, Space::Tight);
    const Node band = Plate(Palette::Night.Shade.WithAlpha(0.82f)).Name("Band").Fill();
    const Node level =
        Row(Label("herogallery.level", Type::SmallCounter), Number({}, Type::SmallCounter).Name("Level").As(row.Level))
            .Gap(Space::Tight / 2)
            .Justify(Align::Center)
            .Padding(0, Space::Tight / 2)
            .Child(band)
            .Dock(Align::Bottom, Space::Tight);
    band.GetObject().SetAsFirstSibling();
    const Node health =
        Row(Icon("icons/health"_picture, HeartSize).Name("HealthIcon"), Bar(BarColor::Health, 0, HealthBarHeight)
                                                                            .Name("Health")
                                                                            .As("Fill", row.FillBar)
                                                                            .As("Value", row.Health)
                                                                            .Grow())
            .Name("HealthRow")
            .Gap(Space::Tight / 2)
            .Width(CardWidth);
    return Column(Portrait(PortraitSize, PortraitSize)
                      .As("Face", row.Face)
                      .As("Frame", row.Border)
                      .As("Ground", row.Background)
                      .Children(rank, level),
                  health)
        .Name("Hero")
        .Gap(Space::Normal)
        .Align(Align::Center)
        .Alpha(0)
        .As(row.CanvasGroup);
}

Node BuildTemplate(WinScreenUI& screen)
{
    // Where the screen stands under a popup, the rank-up under the arena, the popup's back goes to it first.
    Node root = Stack()
                    .Name("WinScreen")
                    .With<WinScreenAnimation>()
                    .With<PopupLayer>([&](PopupLayer& layer) { layer.Close = {screen, &WinScreenUI::GoOn}; })
                    .As(screen.Root);
    WinScreenAnimation& animation = root.Get<WinScreenAnimation>();
    screen.WinScreenAnimation = animation;

    Node stars = Row().Name("Stars").Gap(Space::Normal).As(animation.ObjectsToDisableForDungeon);
    for (int star = 0; star < 3; ++star) {
        stars.Child(ResultStar(animation.Stars));
    }
    const Node starBar = Bar(BarColor::Gold, 0, 36)
                             .Name("StarBar")
                             .As("Fill", animation.FillBar)
                             .Width(StarBarWidth)
                             .As(animation.ObjectsToDisableForDungeon);
    const Node heroes = Row().Name("Heroes").Gap(Space::Normal).As(animation.HeroSpawnRoot);
    const Node next = Button("Next")
                          .Label("win.next")
                          .OnClick(animation, &WinScreenAnimation::ShowRewardsTab)
                          .With<InvokeButtonOnCombatBackClick>()
                          .With<CanvasGroup>()
                          .As(animation.NextButton)
                          .Inactive();
    // The button's room is kept while it is hidden, so that nothing above it moves when it comes.
    const Node nextSlot = Stack(next).Name("NextSlot").MinSize(0, NextButtonRoom);
    const Node mission = Column(stars, starBar, heroes, nextSlot)
                             .Name("MissionResults")
                             .Gap(Space::Wide)
                             .Align(Align::Center)
                             .As(screen.MissionResults);
    const Node arena =
        Embed<PvPWinScreenUI>().Name("PvPWinScreen").As(screen.PvPWinScreen).As(animation.PvPWinUI).Inactive();
    const Node group = Column(mission, arena)
                           .Name("ResultsGroup")
                           .Gap(Space::Wide)
                           .Align(Align::Center)
                           .Alpha(1)
                           .As(animation.ResultsCanvasGroup);
    const Node light = Picture("effects/glow"_picture)
                           .Name("Fade")
                           .Size(StarBarWidth * 1.4f, TabsHeight * 0.7f)
                           .Anchor(Align::Top)
                           .Tint(Palette::Gold.Light.WithAlpha(0.45f))
                           .IgnoresPointer()
                           .As(animation.Fade);
    const Node results = Stack(light, group)
                             .Name("Results")
                             .As(animation.ResultsTab)
                             .With<ClipPlayer>([&animation](ClipPlayer& player) {
                                 player.AddClip(IntroClip());
                                 animation.AnimationComponent = player;
                             })
                             .Inactive();

    // However many there are, the tiles run on into a second line rather than out of the sheet.
    const Node tiles = FlowRow().Name("Tiles").As(screen.SpawnRoot);
    // The advert's row is headed at its side, which leaves the spoils' captions their size in the sheet below three
    // stars too, where the word of what three would pay stands between the rows.
    const Node extra = Row(Label("win.extra", Type::SmallName).Name("ExtraText"),
                           FlowRow().Name("Extra").As(screen.SpawnRootExtraReward))
                           .Gap(Space::Normal)
                           .Align(Align::Center)
                           .As(screen.RewardLayoutRoot)
                           .Inactive();
    const Node caption = Label("win.rewards", Type::SmallName)
                             .Name("RewardsText")
                             .Alpha(0)
                             .As(animation.RewardsTextCanvasGroup)
                             .As(screen.RewardsCaption);
    // The spoils lie in a field of their own that fills the sheet over the way back, as the results did; a few of
    // them grow into it.
    const Node fullStars = Caption("win.full_stars").Name("FullStars").As(screen.FullStarsCaption).Inactive();
    const Node spoils =
        Column(caption, tiles, fullStars, extra).Gap(Space::Normal).Align(Align::Center).Padding(Space::Normal);
    Node room = GrowingRoom(spoils);
    room.Get<GrowToRoom>().MinScale = SpoilsLeastScale;
    const Node rewards = Inset(room).Name("Rewards").Grow().As(animation.Rewards).Inactive();
    const Node advert = Button("WatchAd", Style::Secondary)
                            .Label("win.advert")
                            .Icon("icons/advert"_picture)
                            .As(screen.WatchAdButton)
                            .OnClick(screen, &WinScreenUI::WatchAd)
                            .Inactive();
    // "Double" and then what: the currencies that the advert pays once more, and nothing else of the spoils.
    advert.Part("Content").Child(Row().Name("Doubles").Gap(Space::Tight / 2).As(screen.AdvertCurrencies));
    screen.AdvertCurrencyIcon = [] { return Icon({}, AdvertCurrencySize); };
    const Node claim = Button("Claim")
                           .Label("win.claim")
                           .OnClick(screen, &WinScreenUI::BackToBase)
                           .With<InvokeButtonOnCombatBackClick>();
    const Node bottom =
        Row(advert, claim).Name("Bottom").Gap(Space::Wide).With<CanvasGroup>().As(animation.Bottom).Inactive();
    const Node rewardsTab =
        Column(rewards, bottom).Name("RewardsTab").Gap(Space::Wide).As(animation.RewardsTab).Inactive();

    // The results slide out of the sheet, not over its frame.
    const Node tabs = Stack(results, rewardsTab).Name("Tabs").MinSize(0, TabsHeight).Clip();
    const Node panel = TitledParchment("win.title", tabs).Width(ResultSheetWidth).As("Ribbon/Title", screen.Title);
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("win.skip")
                          .OnClick(animation, &WinScreenAnimation::SkipAnimation)
                          .With<InvokeButtonOnCombatBackClick>()
                          .As(animation.AnimationSkipButton)
                          .Anchor(Align::BottomRight, Space::Wide);
    const Node backdrop = Box("Backdrop")
                              .Fill()
                              .Background("backdrops/menu_night"_picture)
                              .As(screen.Backdrop)
                              .BlocksPointer()
                              .Inactive();
    return root
        .Children(backdrop, ColorBox(Palette::Dim).Fill().BlocksPointer(), ResultFrame(panel), skip, Tooltips(screen))
        .Fill();
}

} // namespace Qel::UI
