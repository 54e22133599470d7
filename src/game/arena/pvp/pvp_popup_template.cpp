#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr int OpponentCards = 3;

Node RankBlock(PvPPopup& popup)
{
    const Node regular = Column(Bar(BarColor::Gold, 0, 40).Width(520).As("Fill", popup.RankBarFillPoints),
                                Label("arena.rank_points", Type::Counter).Name("RankPoints").As(popup.RankPointsText))
                             .Gap(Space::Tight)
                             .Name("RegularRank")
                             .As(popup.RegularRankArea);
    const Node final = Column(Number().Name("Score").As(popup.RankPoints),
                              Label("arena.top_position").Name("TopPosition").As(popup.TopPosition).Inactive())
                           .Gap(Space::Tight)
                           .Name("FinalRank")
                           .As(popup.FinalRankArea)
                           .Inactive();
    return Column(Icon({}, 180).Name("RankIcon").As(popup.RankIcon), Heading().Name("RankTitle").As(popup.RankTitle),
                  regular, final)
        .Gap(Space::Normal)
        .Align(Align::Center);
}

Node Side(PvPPopup& popup)
{
    const Node defence = Inset(Column(Label("arena.defence"),
                                      Label("arena.power", Type::Counter).Name("DefencePower").As(popup.DefensivePower),
                                      Button("EditDefence", Style::Secondary)
                                          .Label("arena.edit_defence")
                                          .Small()
                                          .OnClick(popup, &PvPPopup::OpenDefensiveTeam))
                                   .Gap(Space::Tight)
                                   .Align(Align::Center));
    const Node log = Button("DefenceLog", Style::Secondary)
                         .Label("arena.log")
                         .Small()
                         .OnClick(popup, &PvPPopup::OpenDefenseLog)
                         .Child(Badge("!").Name("LogNew").As(popup.DefenseLogNotification).Inactive());
    const Node board = Button("Leaderboard", Style::Secondary)
                           .Label("arena.board")
                           .Small()
                           .OnClick(popup, &PvPPopup::ShowLeaderboards);
    const Node info = IconButton("Info", "icons/info").OnClick(popup, &PvPPopup::OpenInfo);
    return Panel(Column(RankBlock(popup), defence, Row(log, board, info).Gap(Space::Tight))
                     .Gap(Space::Wide)
                     .Align(Align::Center))
        .Width(640);
}

Node Cooldown(PvPPopup& popup)
{
    const Node gems = Button("SkipWithGems")
                          .Label()
                          .Price("icons/currency_premium")
                          .Restylable()
                          .As("Price", popup.BattleTimeSkipCost)
                          .As(popup.CurrencySkipButton)
                          .OnClick(popup, &PvPPopup::UseHardSkip);
    const Node advert = Button("SkipWithAdvert", Style::Secondary)
                            .Label("arena.skip_advert")
                            .Icon("icons/advert")
                            .As("Label", popup.AdSkipText)
                            .As(popup.AdSkipButton)
                            .OnClick(popup, &PvPPopup::UseAdSkip);
    return Inset(Row(Label("arena.next_battle").Name("NextBattle").As(popup.NextBattleInTime).Grow(), advert, gems)
                     .Gap(Space::Normal))
        .Name("Cooldown")
        .As(popup.BattleOnCooldownArea)
        .Inactive();
}

Node Opponents(PvPPopup& popup)
{
    std::vector<Node> cards;
    for (int card = 0; card < OpponentCards; ++card) {
        cards.push_back(Embed<PvPOpponentUI>().As(popup.PvPOpponents));
    }
    const Node searching = Caption("arena.searching").Name("Searching").As(popup.RefreshIcon);
    const Node refresh =
        IconButton("Refresh", "icons/refresh").OnClick(popup, &PvPPopup::RefreshOponents).As(popup.RefreshButton);
    const Node opponents = Column(Row(Label("arena.opponents"), Spacer(), searching, refresh).Gap(Space::Normal),
                                  ScrollList(cards).Height(760))
                               .Gap(Space::Normal)
                               .Name("Opponents")
                               .As(popup.OpponentsPanel);
    const Node none = Inset(Column(Emblem("icons/time"), Paragraph("arena.no_battles"),
                                   Label("arena.refill", Type::Counter).Name("RefillTime").As(popup.RefreshTime))
                                .Gap(Space::Normal)
                                .Align(Align::Center))
                          .Name("NoBattles")
                          .As(popup.NoOpponentsPanel)
                          .Inactive();
    return Column(Label("arena.battles").Name("Battles").As(popup.BattlesCompleted), Cooldown(popup), opponents, none)
        .Gap(Space::Normal)
        .Grow();
}

Node Log(PvPPopup& popup)
{
    const Node rows = Column().Name("LogRows").Gap(Space::Normal).As(popup.PvpLogItemSpawnRoot);
    return Column(Row(BackButton().OnClick(popup, &PvPPopup::CloseDefenseLog), Heading("arena.log").Grow())
                      .Gap(Space::Normal),
                  Paragraph("arena.log.empty").Name("LogEmpty").As(popup.DefenseLogEmpty), Scroll(rows).Grow())
        .Gap(Space::Normal)
        .Name("LogPanel")
        .As(popup.LogPanel)
        .Inactive();
}

} // namespace

Node BuildTemplate(PvPPopup& popup)
{
    popup.ClosesOthersOfSameType = true;
    // The screen's header has its own way back.
    popup.ShowNavigationButtons = false;
    const Node main = Row(Side(popup), Opponents(popup)).Gap(Space::Wide).Name("Main").As(popup.MainUI);
    return Screen(popup, "arena.title", Stack(main, Log(popup)));
}

} // namespace Qel::UI
