#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(PlayerLevelUpPopup& popup)
{
    constexpr float BadgeSize = 180;
    constexpr float RewardsHeight = 160;
    constexpr float BarWidth = 620;
    constexpr float BarHeight = 44;
    constexpr float IntroFromScale = 0.6f;
    Node badge = LevelBadge({}, BadgeSize).Name("LevelReached");
    badge.Part("Level").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.level"); });
    Node(badge).As("Level", popup.LevelReachedText);
    Node bar = Bar(BarColor::Progress, 0, BarHeight)
                   .Width(BarWidth)
                   .As("Fill", popup.XPBarFill)
                   .As("Value", popup.XPBarProgress);
    bar.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.progress"); });
    Node(bar).As("Value", popup.XPBarProgressText);
    // The badge and the bar grow in within the sheet, which pops in as every dialog does.
    const Node intro = Row(badge, Column(Caption("levelup.text"), bar).Gap(Space::Normal).Align(Align::Center))
                           .Name("Intro")
                           .Gap(Space::Wide)
                           .Align(Align::Center)
                           .Scale(IntroFromScale)
                           .As(popup.Intro);
    const Node rewards = Stack(Row().Name("Rewards").Gap(Space::Wide).As(popup.RewardsRoot).Inactive())
                             .Name("RewardsRoom")
                             .Height(RewardsHeight)
                             .As(popup.RewardsRoom)
                             .Inactive();
    const Node next = Stack(Button("Continue").Label("levelup.continue").OnClick(popup, &PlayerLevelUpPopup::Close))
                          .With<CanvasGroup>()
                          .As(popup.ContinueCanvasGroup);
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("levelup.skip")
                          .Small()
                          .Anchor(Align::Right)
                          .As(popup.AnimationSkipButton)
                          .OnClick(popup, &PlayerLevelUpPopup::SkipAnimations);
    // The skip stands in the sheet, at the end of the row of the way on, which it gives way to.
    const Node foot = Stack(next, skip).Name("Foot").Width(BadgeSize + Space::Wide + BarWidth);
    // Its shade is its own.
    popup.DimsWhatIsBeneath = false;
    return Box("PlayerLevelUpPopup")
        .Fill()
        .Children(ColorBox(Palette::Dim).Fill().BlocksPointer(),
                  // Over the base, the sheet stands clear of the shelf of menus, as of the bars at the top.
                  Prompt(popup, "levelup.title", Column(intro, rewards, foot).Gap(Space::Wide).Align(Align::Center))
                      .Fill(0, 0, 0, BottomBarUI::ShelfHeight),
                  Tooltips(popup));
}

} // namespace Qel::UI
