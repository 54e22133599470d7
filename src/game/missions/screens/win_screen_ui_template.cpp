#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float RowHeight = 170;

} // namespace

Node BuildTemplate(WinScreenUI& screen)
{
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
    const Node panel =
        Parchment(Column(Heading("win.title"), Stars(3, 120).As(screen.Stars), Label("win.rewards", Type::SmallName),
                         rewards, extra, Row(advert, claim).Gap(Space::Wide))
                      .Gap(Space::Wide)
                      .Align(Align::Center))
            .Width(1100);
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), Node(panel).Anchor(Align::Center), Tooltips(screen))
        .Name("WinScreen")
        .Fill();
}

} // namespace Qel::UI
