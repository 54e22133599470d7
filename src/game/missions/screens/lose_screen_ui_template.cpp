/*
 * Builds the node tree of the lose screen and the clip of its entrance. The clip finds its targets
 * by node name, so "Sheet", "Skull", "Words", "Offer" and "BackToBase" must read the same in the
 * clip and in the tree. Binding with As fills the screen's fields, through which its own code
 * later changes texts and switches parts on. Parts that depend on how the fight was lost start
 * inactive.
 */
#include "engine/motion/animation_clip.h"
#include "engine/motion/clip_player.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/missions/screens/lose_screen_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/scene_back_button_handlers.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PortraitSize = 120;

/// The sheet grows in as dialogs do, the skull drops onto it, and the words and the way out follow.
AnimationClip IntroClip()
{
    // Takes its name from the constant that Show passes to Play, so the two cannot drift apart.
    AnimationClip clip{std::string(LoseScreenUI::IntroClip)};
    // Two keys with the same value make a part wait: the skull stays at 1.6 until 0.2, then
    // shrinks to 1 by 0.45. The button comes last, fully visible at 0.95.
    clip.Key("Sheet", ClipProperty::Scale, {{0, 0.85f}, {0.22f, 1, Ease::OutBack}})
        .Key("Sheet", ClipProperty::Alpha, {{0, 0}, {0.14f, 1}})
        .Key("Skull", ClipProperty::Scale, {{0, 1.6f}, {0.2f, 1.6f}, {0.45f, 1, Ease::OutBack}})
        .Key("Skull", ClipProperty::Alpha, {{0, 0}, {0.2f, 0}, {0.35f, 1}})
        .Key("Words", ClipProperty::Alpha, {{0, 0}, {0.4f, 0}, {0.65f, 1}})
        .Key("Offer", ClipProperty::Alpha, {{0, 0}, {0.55f, 0}, {0.8f, 1}})
        .Key("BackToBase", ClipProperty::Alpha, {{0, 0}, {0.7f, 0}, {0.95f, 1}});
    return clip;
}

} // namespace

Node BuildTemplate(LoseScreenCharacterDisplay& icon)
{
    return LevelRankIcon(icon, PortraitSize);
}

Node BuildTemplate(LoseScreenUI& screen)
{
    const Node recovery =
        Inset(Row(Paragraph().As(screen.RecoveryText).Grow(), Button("WatchAd", Style::Secondary)
                                                                  .Label("lose.advert")
                                                                  .Icon("icons/advert"_picture)
                                                                  .OnClick(screen, &LoseScreenUI::WatchAd))
                  .Gap(Space::Normal))
            .Name("AdRecover")
            .As(screen.AdRecoverArea)
            .Inactive();
    // Starts without children; ShowLoseCondition adds an icon for each target.
    const Node fighters = Row().Name("Fighters").Gap(Space::Normal).As(screen.LoseConditionHeroesRoot).Inactive();
    const Node condition =
        Inset(Row(Icon("icons/warning"_picture, 72), Paragraph().As(screen.LoseConditionDescription).Grow(), fighters)
                  .Gap(Space::Normal))
            .Name("LoseCondition")
            .As(screen.LoseConditionRoot)
            .Inactive();
    const Node back = Button("BackToBase")
                          .Label("lose.back")
                          .As("Label", screen.BackText)
                          .OnClick(screen, &LoseScreenUI::BackToBase)
                          .With<CanvasGroup>()
                          .With<InvokeButtonOnCombatBackClick>();
    // Both blocks share one parent, so a single alpha track fades in whichever of them is shown.
    const Node offer = Column(condition, recovery).Name("Offer").Gap(Space::Wide).Align(Align::Center).Alpha(1);
    const Node panel =
        TitledParchment("lose.title",
                        Column(Node(Emblem("icons/skull"_picture)).Name("Skull").Alpha(1),
                               Paragraph("lose.text").Name("Words").Alpha(1).As(screen.Words), offer, back)
                            .Gap(Space::Wide)
                            .Align(Align::Center))
            .Name("Sheet")
            .Width(ResultSheetWidth)
            .Alpha(1);
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("lose.skip")
                          .OnClick(screen, &LoseScreenUI::SkipAnimation)
                          .As(screen.SkipButton)
                          .Anchor(Align::BottomRight, Space::Wide)
                          .Inactive();
    // Later children lie on top: the dimmed backdrop stops the pointer from reaching what is
    // behind, and the skip button stays above the sheet.
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), ResultFrame(panel), skip)
        .Name("LoseScreen")
        .As(screen.Root)
        .With<ClipPlayer>([&screen](ClipPlayer& player) {
            // The clip is registered as the player is created, so it is there before Show plays it
            // through AnimationComponent.
            player.AddClip(IntroClip());
            screen.AnimationComponent = player;
        })
        .Fill();
}

} // namespace Qel::UI
