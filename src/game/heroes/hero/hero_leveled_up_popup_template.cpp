/*
 * Builds the node tree of the level-up popup and ties its nodes to the fields that the popup's
 * methods later fill or switch. The tree is a tint, the hero's picture beside a parchment sheet,
 * and a tap area over the whole screen. A reveal clip animates parts of that tree by node name,
 * and its cues call back into the popup. Node names, clip keys and cue names must therefore stay
 * in step.
 */
#include "engine/motion/clip_player.h"
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PoseWidth = 440;
constexpr float PoseHeight = 460;
constexpr float StatsWidth = 640;
// The picture grows from 0.1 to 0.55 and the buttons from 0.9 to 1.2. Each start time also serves
// as the time of the matching cue, so sound and motion move together when it is changed.
constexpr float HeroSlideAt = 0.1f;
constexpr float HeroSlideLength = 0.45f;
constexpr float ButtonSlideAt = 0.9f;
constexpr float ButtonSlideLength = 0.3f;

// The row gets its stat type before its own template is built. Each call also adds the row to
// popup.Stats, and ShowHero later reads the type back from there to fill the row.
Node Stat(HeroLeveledUpPopup& popup, GameData::HeroStatType type)
{
    return Embed<HeroStatInfo>([type](HeroStatInfo& row) {
               row.HeroStatType = type;
               return BuildTemplate(row);
           })
        .Name(std::string(EnumName(type)))
        .As(popup.Stats);
}

AnimationClip Reveal()
{
    AnimationClip clip{std::string(HeroLeveledUpPopup::RevealClip)};
    // The first two keys both hold scale 0, which keeps the picture hidden until its start time;
    // with only the first, it would begin growing at once. The sheet has no such hold and grows
    // from 0.85 right from the start.
    clip.Key("Pose", ClipProperty::Scale, {{0, 0}, {HeroSlideAt, 0}, {HeroSlideAt + HeroSlideLength, 1, Ease::OutBack}})
        .Key("Sheet", ClipProperty::Scale, {{0, 0.85f}, {HeroSlideAt + HeroSlideLength, 1, Ease::OutBack}})
        .Key("Buttons", ClipProperty::Scale,
             {{0, 0}, {ButtonSlideAt, 0}, {ButtonSlideAt + ButtonSlideLength, 1, Ease::OutBack}})
        .Cue(HeroSlideAt, "HeroSlide")
        .Cue(ButtonSlideAt, "ButtonSlide");
    return clip;
}

} // namespace

Node BuildTemplate(HeroLeveledUpPopup& popup)
{
    popup.ShowNavigationButtons = false;
    using enum GameData::HeroStatType;
    // Prepare switches this node on or off according to what the opener asked for.
    const Node tint = ColorBox(Palette::Dim).Name("Tint").Fill().As(popup.BgTint);
    const Node sparkles = UiParticles({.Picture = "effects/glow"_picture,
                                       .Duration = 1.2f,
                                       .Burst = 14,
                                       .Area = {PoseWidth, PoseHeight / 2},
                                       .Life = {0.6f, 1.2f},
                                       .Speed = {40, 120}})
                              .Name("Sparkles")
                              .Anchor(Align::Center);
    // Puts the particles in the list that SkipAnimation walks to move them to their settled state.
    Node(sparkles).As(popup.AnimationParticles);
    const Node pose =
        Stack(Picture().Name("Pose").Size(PoseWidth, PoseHeight).With<Featured>().As(popup.HeroImage), sparkles);
    const Node levels = Row(Icon({}, 72).Name("Rarity").As(popup.RarityShield),
                            Label("herolevelup.level", Type::SmallName), Number().Name("Level").As(popup.Level),
                            Icon("icons/arrow_next"_picture, 48), Number().Name("NextLevel").As(popup.NextLevel))
                            .Gap(Space::Tight);
    // The order of these calls is the order of the rows on the sheet.
    const Node stats = Column(Stat(popup, Health), Stat(popup, Damage), Stat(popup, Armour), Stat(popup, Speed))
                           .Name("Stats")
                           .Gap(Space::Tight)
                           .Width(StatsWidth)
                           .As(popup.StatsRoot);
    // Starts hidden, and InitMultiple shows it only when there is more than one hero to go
    // through.
    const Node skipAll = Button("SkipAll", Style::Secondary)
                             .Label("herolevelup.skip_all")
                             .OnClick(popup, &HeroLeveledUpPopup::SkipAll)
                             .As(popup.SkipAllButton)
                             .Inactive();
    const Node next = Button("Continue", Style::Primary)
                          .Label("herolevelup.continue")
                          .OnClick(popup, &HeroLeveledUpPopup::Continue)
                          .As(popup.ContinueButton);
    // The name "Buttons" is the one the reveal clip scales, so both buttons appear together. The
    // title starts empty because ShowHero sets it to the hero's name.
    const Node sheet =
        TitledParchment({},
                        Column(levels, stats, Row(skipAll, next).Name("Buttons").Gap(Space::Normal)).Gap(Space::Normal))
            .Name("Sheet")
            .As("Title", popup.HeroName);
    // While active, this area takes a tap anywhere as a wish to skip the reveal. OnButtonSlide
    // turns it off so that the buttons can be reached, and ShowHero turns it on again for the next
    // hero.
    const Node skip = Tappable(Box())
                          .OnClick(popup, &HeroLeveledUpPopup::SkipAnimation)
                          .Name("SkipAnimation")
                          .Fill()
                          .As(popup.AnimationSkipButton);
    return Box()
        .Name("HeroLeveledUpPopup")
        .Fill()
        .BlocksPointer()
        .Children(tint, SheetBesidePicture(pose, sheet), skip)
        .With<ClipPlayer>([&](ClipPlayer& player) {
            player.AddClip(Reveal());
            // The cue names must match those in Reveal, or the slide sounds stay silent and the
            // skip area is never switched off.
            player.OnCue("HeroSlide", {popup, [&popup](int) { popup.OnHeroSlide(); }});
            player.OnCue("ButtonSlide", {popup, [&popup](int) { popup.OnButtonSlide(); }});
            popup.Animation = player;
        });
}

} // namespace Qel::UI
