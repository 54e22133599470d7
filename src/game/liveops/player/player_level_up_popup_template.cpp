#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(PlayerLevelUpPopup& popup)
{
    constexpr float BadgeSize = 220;
    constexpr float BarWidth = 620;
    constexpr float BarHeight = 44;
    constexpr float IntroFromScale = 0.6f;
    popup.ShowNavigationButtons = false;
    Node badge = LevelBadge({}, BadgeSize).Name("LevelReached");
    badge.Part("Level").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.level"); });
    Node(badge).As("Level", popup.LevelReachedText);
    Node bar = Bar(BarColor::Progress, 0, BarHeight)
                   .Width(BarWidth)
                   .As("Fill", popup.XPBarFill)
                   .As("Value", popup.XPBarProgress);
    bar.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.progress"); });
    Node(bar).As("Value", popup.XPBarProgressText);
    const Node intro = Column(Ribbon("levelup.title"), badge, Caption("levelup.text"), bar)
                           .Name("Intro")
                           .Gap(Space::Normal)
                           .Scale(IntroFromScale)
                           .As(popup.Intro);
    const Node rewards = Row().Name("Rewards").Gap(Space::Wide).Height(180).As(popup.RewardsRoot).Inactive();
    const Node next = Stack(Button("Continue").Label("levelup.continue").OnClick(popup, &PlayerLevelUpPopup::Close))
                          .With<CanvasGroup>()
                          .As(popup.ContinueCanvasGroup);
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("levelup.skip")
                          .Small()
                          .Anchor(Align::BottomRight, {-Space::Section, Space::Section})
                          .As(popup.AnimationSkipButton)
                          .OnClick(popup, &PlayerLevelUpPopup::SkipAnimations);
    return Box("PlayerLevelUpPopup")
        .Fill()
        .Children(
            ColorBox(Palette::Dim).Fill().BlocksPointer(),
            SafeArea(Column(intro, rewards, next).Gap(Space::Wide).Justify(Align::Center).Anchor(Align::Center), skip),
            Tooltips(popup));
}

} // namespace Qel::UI
