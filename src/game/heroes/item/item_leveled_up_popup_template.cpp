/*
 * Builds the level-up screen and the clip that reveals it in stages: picture, levels, stats, then
 * buttons. The clip finds its targets by node name, so the names in LevelUpClip and BuildTemplate
 * must stay in step. A full-screen skip area lies over everything until the clip's cue reaches
 * OnButtonSlide, which switches it off and leaves the buttons free to be pressed.
 */
#include "engine/motion/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/item/item_leveled_up_popup.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PictureSize = 220;
constexpr float StatWidth = 620;
/// When the continue button has slid in, in seconds.
constexpr float ButtonSlideTime = 1.3f;

// Each stage holds its first value until the one before is nearly or fully done. The levels, for
// example, stay at alpha 0 until 0.45, when the card reaches full size, and are opaque at 0.7. The
// stats then fade in from 0.8 to 1.1, and the buttons from 1.1 to ButtonSlideTime.
AnimationClip LevelUpClip()
{
    AnimationClip clip{std::string(ItemLeveledUpPopup::ClipName)};
    clip.Key("Card", ClipProperty::Scale, {{0, 0.3f}, {0.45f, 1, Ease::OutBack}})
        .Key("Levels", ClipProperty::Alpha, {{0, 0}, {0.45f, 0}, {0.7f, 1}})
        .Key("Levels/NextLevel", ClipProperty::Scale, {{0.6f, 1.8f}, {0.9f, 1, Ease::OutBack}})
        .Key("Stats", ClipProperty::Alpha, {{0, 0}, {0.8f, 0}, {1.1f, 1}})
        .Key("Buttons", ClipProperty::Alpha, {{0, 0}, {1.1f, 0}, {ButtonSlideTime, 1}})
        .Key("Buttons", ClipProperty::Scale, {{1.1f, 0.7f}, {ButtonSlideTime, 1, Ease::OutBack}})
        .Cue(ButtonSlideTime, "ButtonSlide");
    return clip;
}

} // namespace

Node BuildTemplate(ItemLeveledUpPopup& popup)
{
    popup.ShowNavigationButtons = false;
    popup.OverrideBackgroundSorting = true;
    // Its shade is its own, under the skip button.
    popup.DimsWhatIsBeneath = false;
    // The glow is 220 * 1.6 = 352 across, so it shows around the picture. It ignores the pointer
    // because it is only decoration.
    const Node card = Stack(Picture("effects/glow"_picture).Size(PictureSize * 1.6f).IgnoresPointer(),
                            Picture().Name("ItemImage").Size(PictureSize).As(popup.ItemImage),
                            Icon({}, 72).Name("Rarity").As(popup.RarityShield).Anchor(Align::TopRight, 0))
                          .Name("Card");
    const Node levels =
        Row(Number({}, Type::Heading).Name("Level").As(popup.Level), Icon("icons/arrow_next"_picture, 56),
            Number({}, Type::Heading).Tint(Palette::Green.Light).Name("NextLevel").As(popup.NextLevel))
            .Name("Levels")
            .Gap(Space::Normal)
            .With<CanvasGroup>();
    // The CanvasGroup gives the clip one alpha for the whole column; the levels and the buttons
    // carry one for the same reason.
    const Node stats = Column(Embed<ItemStatInfo>().Name("Primary").As(popup.PrimaryStat),
                              Embed<ItemStatInfo>().Name("Secondary").As(popup.SecondaryStat))
                           .Name("Stats")
                           .Width(StatWidth)
                           .Gap(Space::Tight)
                           .With<CanvasGroup>();
    const Node buttons = Row(Button("SkipAll", Style::Secondary)
                                 .Label("itemlevelup.skip_all")
                                 .As(popup.SkipAllButton)
                                 .OnClick(popup, &ItemLeveledUpPopup::SkipAll),
                             Button("Continue", Style::Primary)
                                 .Label("itemlevelup.continue")
                                 .OnClick(popup, &ItemLeveledUpPopup::Continue))
                             .Name("Buttons")
                             .Gap(Space::Wide)
                             .With<CanvasGroup>();
    const Node sheet =
        TitledParchment("itemlevelup.title", Column(NameLabel().Name("Name").As(popup.ItemName), levels, stats, buttons)
                                                 .Name("Content")
                                                 .Gap(Space::Normal))
            .Name("Sheet");
    // While the clip plays, a tap anywhere finishes it.
    const Node skip = Box("SkipAnimation")
                          .Fill()
                          .BlocksPointer()
                          .OnClick(popup, &ItemLeveledUpPopup::SkipAnimation)
                          .As(popup.AnimationSkipButton);
    // The skip area comes last among the children so that it lies above the sheet and takes the
    // taps first.
    return Box("ItemLeveledUp")
        .Fill()
        .Children(ColorBox(Palette::Dim).Fill().BlocksPointer(), SheetBesidePicture(card, sheet), skip)
        .With<ClipPlayer>([&](ClipPlayer& player) {
            // The clip carries ItemLeveledUpPopup::ClipName, the same name that InitItem plays and
            // SkipAnimation jumps to the end of.
            player.AddClip(LevelUpClip());
            player.OnCue("ButtonSlide", {popup, &ItemLeveledUpPopup::OnButtonSlide});
            popup.Animation = player;
        });
}

} // namespace Qel::UI
