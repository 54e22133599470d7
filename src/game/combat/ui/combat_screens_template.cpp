// The looks of the fight's own screens: the revive offer and the boss's entrance.
#include "engine/motion/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/boss_intro_ui.h"
#include "game/combat/ui/recovery_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(RecoveryUI& recovery)
{
    // The button carries its own CanvasGroup, bound as AnimationTarget, so it can be animated
    // apart from the rest of the panel.
    const Node heal = Button("Heal", Style::Primary)
                          .Label("combat.recovery.heal")
                          .Icon("icons/advert"_picture)
                          .As(recovery.HealButton)
                          .As("Label", recovery.HealButtonLabel)
                          .With<CanvasGroup>()
                          .As(recovery.AnimationTarget)
                          .OnClick(recovery, &RecoveryUI::WatchAd);
    const Node giveUp =
        Button("GiveUp", Style::Secondary).Label("combat.recovery.give_up").OnClick(recovery, &RecoveryUI::Close);
    const Node panel = TitledParchment("combat.recovery.title",
                                       Column(Paragraph("combat.recovery.text"),
                                              Row().Name("Party").Gap(Space::Normal).As(recovery.PartySpawnRoot),
                                              Row(giveUp, heal).Gap(Space::Wide))
                                           .Gap(Space::Wide)
                                           .Align(Align::Center))
                           .Width(1100);
    // The dimmed ground fills the screen and takes the pointer, so a tap beside the panel does not
    // reach the fight behind it.
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), ResultFrame(panel)).Name("RecoveryUI").Fill();
}

Node BuildTemplate(BossIntroUI& intro)
{
    constexpr float Length = BossIntroUI::IntroLength;
    Node pose = Picture().Name("Pose").Size(620, 620).As(intro.EnemySprite);
    pose.Get<Image>().Mirrored = true;
    // The picture has no sprite yet, so its Image stays off; it has to be enabled once the enemy's
    // pose is set.
    pose.Get<Image>().SetEnabled(false);
    const Node title =
        Column(Label("combat.boss.approaches", Type::Body).Name("Caption"), Ribbon().As("Title", intro.EnemyTitle))
            .Name("Title")
            .Gap(Space::Tight)
            .Align(Align::Center);
    // The name stands high, over the heroes' heads and clear of their bars.
    Node root = Stack(ColorBox(Palette::Dim).Fill(), Node(pose).Anchor(Align::Right, {-180, -40}),
                      Node(title).Anchor(Align::Left, {220, 300}))
                    .Name("BossIntroUI")
                    .Fill()
                    .BlocksPointer()
                    .With<CanvasGroup>();
    AnimationClip clip("BossIntro");
    // Fades in over 0.25 seconds, holds, and fades out over the last 0.35. An intro of 2 seconds
    // would start to fade at 1.65. The length must stay above 0.6, or these keys would fall out of
    // order. "Pose" and "Title" are the names given to the nodes above, so a node and its key must
    // be renamed together.
    clip.Key("", ClipProperty::Alpha, {{0, 0}, {0.25f, 1}, {Length - 0.35f, 1}, {Length, 0}})
        .Key("Pose", ClipProperty::X, {{0, 900}, {0.45f, 0, Ease::OutBack}})
        .Key("Title", ClipProperty::Scale, {{0, 0.6f}, {0.35f, 1, Ease::OutBack}})
        .Cue(Length, "Finished");
    // The lambda holds the local clip by reference, so it must run before this function returns.
    return root.With<ClipPlayer>([&](ClipPlayer& player) {
        player.AddClip(clip);
        // The cue's name ties the end of the clip to OnAnimationFinished; it must match the name
        // given in Cue, or the intro would not learn that it is over.
        player.OnCue("Finished", {intro, &BossIntroUI::OnAnimationFinished});
        intro.IntroAnimation = player;
    });
}

} // namespace Qel::UI
