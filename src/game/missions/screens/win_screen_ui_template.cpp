#include "game/arena/pvp/pvp_result_screens.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/kit/motions.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float RowHeight = 170;
constexpr float PortraitSize = 120;
constexpr float HeroBarWidth = 150;
constexpr float StarBarWidth = 640;

} // namespace

Node BuildTemplate(WinScreenHero& row)
{
    const Node rank =
        LevelBadge({}, PortraitSize * 0.42f).Name("Rank").As("Level", row.Rank).Anchor(Align::TopRight, -Space::Tight);
    return Column(Portrait(PortraitSize, PortraitSize)
                      .As("Face", row.Face)
                      .As("Frame", row.Border)
                      .As("Ground", row.Background)
                      .Child(rank),
                  Number().Name("Level").As(row.Level),
                  Bar(BarColor::Health, 0, 30).Name("Health").As("Fill", row.FillBar).Width(HeroBarWidth),
                  Caption().Name("HealthValue").As(row.Health))
        .Name("Hero")
        .Gap(Space::Tight)
        .Align(Align::Center)
        .Alpha(0)
        .As(row.CanvasGroup);
}

Node BuildTemplate(WinScreenUI& screen)
{
    const Node heroes = Row().Name("Heroes").Gap(Space::Normal).As(screen.HeroSpawnRoot);
    const Node starBar = Bar(BarColor::Gold, 0, 36)
                             .Name("StarBar")
                             .As("Fill", screen.StarBar)
                             .Width(StarBarWidth)
                             .As(screen.ObjectsToDisableForDungeon);
    const Node mission =
        Column(Stars(3, 120).As(screen.Stars).As(screen.ObjectsToDisableForDungeon), starBar, heroes,
               Button("Next").Label("win.next").OnClick(screen, &WinScreenUI::ShowRewardsTab).As(screen.NextButton))
            .Name("MissionResults")
            .Gap(Space::Wide)
            .Align(Align::Center)
            .As(screen.MissionResults);
    const Node arena = Embed<PvPWinScreenUI>().Name("PvPWinScreen").As(screen.PvPWinScreen).Inactive();
    const Node results = Column(Heading("win.title"), mission, arena)
                             .Name("Results")
                             .Gap(Space::Wide)
                             .Align(Align::Center)
                             .As(screen.ResultsTab);

    const Node rewards = ScrollRow().Name("Rewards").Height(RowHeight).As("Items", screen.SpawnRoot);
    const Node extra = Column(Label("win.extra", Type::SmallName),
                              ScrollRow().Name("Extra").Height(RowHeight).As("Items", screen.SpawnRootExtraReward))
                           .Gap(Space::Tight)
                           .As(screen.RewardLayoutRoot)
                           .Inactive();
    const Node advert = Button("WatchAd", Style::Secondary)
                            .Label("win.advert")
                            .Icon("icons/advert")
                            .As(screen.WatchAdButton)
                            .OnClick(screen, &WinScreenUI::WatchAd)
                            .Inactive();
    const Node claim = Button("Claim").Label("win.claim").OnClick(screen, &WinScreenUI::BackToBase);
    const Node bottom = Row(advert, claim).Name("Bottom").Gap(Space::Wide).As(screen.BottomBar);
    const Node rewardsTab = Column(Heading("win.title"), Label("win.rewards", Type::SmallName), rewards, extra, bottom)
                                .Name("RewardsTab")
                                .Gap(Space::Wide)
                                .Align(Align::Center)
                                .As(screen.RewardsTab)
                                .With<FadeIn>()
                                .Inactive();

    const Node panel = Parchment(Stack(results, rewardsTab)).Width(1100).With<PopIn>();
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("win.skip")
                          .OnClick(screen, &WinScreenUI::SkipAnimation)
                          .As(screen.SkipButton)
                          .Anchor(Align::BottomRight, Space::Wide);
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), Node(panel).Anchor(Align::Center), skip,
                 Tooltips(screen))
        .Name("WinScreen")
        .Fill();
}

} // namespace Qel::UI
