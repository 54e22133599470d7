#include "game/core/localization/localized_text.h"
#include "game/missions/screens/lose_screen_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/kit/motions.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PortraitSize = 120;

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
                                                                  .Icon("icons/advert")
                                                                  .OnClick(screen, &LoseScreenUI::WatchAd))
                  .Gap(Space::Normal))
            .Name("AdRecover")
            .As(screen.AdRecoverArea)
            .Inactive();
    const Node fighters = Row().Name("Fighters").Gap(Space::Normal).As(screen.LoseConditionHeroesRoot).Inactive();
    const Node condition =
        Inset(Row(Icon("icons/warning", 72), Paragraph().As(screen.LoseConditionDescription).Grow(), fighters)
                  .Gap(Space::Normal))
            .Name("LoseCondition")
            .As(screen.LoseConditionRoot)
            .Inactive();
    const Node back = Button("BackToBase").Label("lose.back").OnClick(screen, &LoseScreenUI::BackToBase);
    const Node panel = Parchment(Column(Heading("lose.title"), Emblem("icons/skull"), Paragraph("lose.text"), condition,
                                        recovery, back)
                                     .Gap(Space::Wide)
                                     .Align(Align::Center))
                           .Width(1100)
                           .With<PopIn>();
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), Node(panel).Anchor(Align::Center))
        .Name("LoseScreen")
        .Fill();
}

} // namespace Qel::UI
