#include "game/arena/pvp/pvp_result_screens.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// The tier's badge and title over its bar, or the score and the place at the top of the ladder.
Node RankBlock(PvPRankView& rank)
{
    const Node regular = Column(Bar(BarColor::Gold, 0, 44).Width(640).As("Fill", rank.RankBarFillPoints),
                                Label("arena.rank_points", Type::Counter).Name("RankPoints").As(rank.RankPointsText))
                             .Gap(Space::Tight)
                             .Name("RegularRank")
                             .As(rank.RegularRank);
    const Node final = Column(Number().Name("Score").As(rank.RankPoints),
                              Label("arena.top_position").Name("TopPosition").As(rank.TopPosition).Inactive())
                           .Gap(Space::Tight)
                           .Name("FinalRank")
                           .As(rank.FinalRank)
                           .Inactive();
    return Column(Icon({}, 220).Name("RankIcon").As(rank.RankIcon), Heading().Name("RankTitle").As(rank.RankTitle),
                  regular, final)
        .Gap(Space::Normal)
        .Align(Align::Center);
}

Node Backdrop(const Node& panel, const std::string& name)
{
    return Stack(ColorBox(Palette::Dim).Fill().BlocksPointer(), Node(panel).Anchor(Align::Center)).Name(name).Fill();
}

} // namespace

Node BuildTemplate(PvPWinScreenUI& screen)
{
    const Node rank = Column(RankBlock(screen.Rank)).Name("RankArea").As(screen.RankArea);
    const Node rewards =
        Column(Label("arena.tier_rewards"), Row().Name("Rewards").Gap(Space::Normal).As(screen.RewardsRoot),
               Button("Claim").Label("arena.claim").OnClick(screen, &PvPWinScreenUI::BackToBase))
            .Gap(Space::Wide)
            .Align(Align::Center)
            .Name("RewardsArea")
            .As(screen.RewardsArea)
            .Inactive();
    const Node skip = Button("SkipAnimation", Style::Secondary)
                          .Label("arena.skip")
                          .OnClick(screen, &PvPWinScreenUI::SkipAnimation)
                          .As(screen.SkipAnimationButton);
    const Node next = Button("Next")
                          .Label("arena.next")
                          .OnClick(screen, &PvPWinScreenUI::PvPNextButtonClicked)
                          .As(screen.NextButton)
                          .Inactive();
    const Node panel =
        Parchment(Column(Heading("arena.victory"), rank, rewards, skip, next).Gap(Space::Wide).Align(Align::Center))
            .Width(1000);
    return Backdrop(panel, "PvPWinScreen");
}

Node BuildTemplate(PvPLoseScreenUI& screen)
{
    const Node back = Button("BackToBase").Label("lose.back").OnClick(screen, &PvPLoseScreenUI::BackToBase);
    const Node panel =
        Parchment(Column(Heading("arena.defeat"), RankBlock(screen.Rank), back).Gap(Space::Wide).Align(Align::Center))
            .Width(1000);
    return Backdrop(panel, "PvPLoseScreen");
}

} // namespace Qel::UI
