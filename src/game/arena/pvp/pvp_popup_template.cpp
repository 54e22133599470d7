/*
 * Builds the widget tree of the arena screen and ties its parts to the fields and handlers of the
 * PvPPopup it is given. The rank, the defence and the side buttons come first in the main row,
 * then the cooldown and the opponents, while the defence log is a separate layer stacked with that
 * row. Through As a widget reaches a popup field, and the popup's code later sets texts and
 * switches areas on and off through those fields, so a widget it uses has to be bound here.
 */
#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// Decides how many opponents the popup can show: each card is bound to PvPOpponents, and
// ShowAvailableOponents takes its number of cards from that vector's size.
constexpr int OpponentCards = 3;

Node RankBlock(PvPPopup& popup)
{
    const Node regular = Column(Bar(BarColor::Gold, 0, 40).Width(520).As("Fill", popup.RankBarFillPoints),
                                Label("arena.rank_points", Type::Counter).Name("RankPoints").As(popup.RankPointsText))
                             .Gap(Space::Tight)
                             .Name("RegularRank")
                             .As(popup.RegularRankArea);
    // Starts hidden while its twin above starts shown; UpdateRankFill later sets both from one
    // test, so they take turns. TopPosition has a switch of its own, as the score can be shown
    // without a position.
    const Node final = Column(Number().Name("Score").As(popup.RankPoints),
                              Label("arena.top_position").Name("TopPosition").As(popup.TopPosition).Inactive())
                           .Gap(Space::Tight)
                           .Name("FinalRank")
                           .As(popup.FinalRankArea)
                           .Inactive();
    // The icon starts without a picture, which UpdateRankFill loads once the rank is known.
    return Column(Icon({}, 144).Name("RankIcon").As(popup.RankIcon), Heading().Name("RankTitle").As(popup.RankTitle),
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
                                          .Icon("icons/edit"_picture)
                                          .OnClick(popup, &PvPPopup::OpenDefensiveTeam))
                                   .Gap(Space::Tight)
                                   .Align(Align::Center));
    // The badge starts off. OnDefencesLookedAt lights it for a defence newer than the last
    // reading, and OpenDefenseLog puts it out.
    const Node log = Button("DefenceLog", Style::Secondary)
                         .Label("arena.log")
                         .Icon("icons/status_shield"_picture)
                         .OnClick(popup, &PvPPopup::OpenDefenseLog)
                         .Child(Badge("!").Name("LogNew").As(popup.DefenseLogNotification).Inactive())
                         .Stretch();
    const Node board = Button("Leaderboard", Style::Secondary)
                           .Label("arena.board")
                           .Icon("icons/leaderboard"_picture)
                           .OnClick(popup, &PvPPopup::ShowLeaderboards)
                           .Stretch();
    // Anchored to the panel as a child and kept out of the column, so it sits in the corner
    // without taking a row.
    const Node info = IconButton("Info", "icons/info"_picture)
                          .OnClick(popup, &PvPPopup::OpenInfo)
                          .Anchor(Align::TopRight, Space::Normal);
    return Panel(Column(RankBlock(popup), defence, Spacer().Grow(), Column(log, board).Gap(Space::Normal))
                     .Gap(Space::Normal)
                     .Padding(Space::Normal))
        .Width(640)
        .Child(info);
}

Node Cooldown(PvPPopup& popup)
{
    // Bound twice: the price text for the cost, and the button itself for the colours and font
    // material that UpdateCurrencySkipButton changes.
    const Node gems = Button("SkipWithGems")
                          .Label()
                          .Price("icons/currency_premium"_picture)
                          .Restylable()
                          .As("Price", popup.BattleTimeSkipCost)
                          .As(popup.CurrencySkipButton)
                          .OnClick(popup, &PvPPopup::UseHardSkip);
    // The label is bound too, because UpdateBattleCooldownArea changes its key when no advert is
    // available.
    const Node advert = Button("SkipWithAdvert", Style::Secondary)
                            .Label("arena.skip_advert")
                            .Icon("icons/advert"_picture)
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
    // Belongs to the opponents panel, so it goes out of sight with the cards when no battles are
    // left.
    const Node searching = Caption("arena.searching").Name("Searching").As(popup.RefreshIcon);
    const Node refresh = IconButton("Refresh", "icons/refresh"_picture)
                             .OnClick(popup, &PvPPopup::RefreshOponents)
                             .As(popup.RefreshButton);
    const Node battles = Label("arena.battles", Type::Counter).Name("Battles").As(popup.BattlesCompleted);
    const Node opponents =
        Column(Row(Heading("arena.opponents"), battles, Spacer(), searching, refresh).Gap(Space::Wide),
               ScrollGrid(cards).Grow())
            .Gap(Space::Normal)
            .Grow()
            .Name("Opponents")
            .As(popup.OpponentsPanel);
    // Takes the place of the opponents panel: Build sets the two to opposite states, and
    // PvPRefreshTick swaps them once a battle is back.
    const Node none = Inset(Column(Emblem("icons/time"_picture), Paragraph("arena.no_battles"),
                                   Label("arena.refill", Type::Counter).Name("RefillTime").As(popup.RefreshTime))
                                .Gap(Space::Normal)
                                .Align(Align::Center))
                          .Name("NoBattles")
                          .As(popup.NoOpponentsPanel)
                          .Inactive();
    return Column(Cooldown(popup), opponents, none).Gap(Space::Normal).Grow();
}

Node Log(PvPPopup& popup)
{
    constexpr float LogWidth = 1500;
    // The screen's own back button leaves the log first, so the log needs none of its own.
    const Node rows = Column().Name("LogRows").Gap(Space::Normal).As(popup.PvpLogItemSpawnRoot);
    // OpenDefenseLog shows this each time, and OnDefenseLog hides it if there are entries.
    const Node empty = Column(Emblem("icons/status_shield"_picture), Message("arena.log.empty"))
                           .Gap(Space::Normal)
                           .Name("LogEmpty")
                           .As(popup.DefenseLogEmpty);
    // Has to start inactive, as OnDefencesLookedAt takes an active panel for an open log and then
    // leaves the mark alone.
    return Panel(Column(Heading("arena.log"), empty, Scroll(rows).Grow()).Gap(Space::Normal))
        .Width(LogWidth)
        .AlignSelf(Align::Center)
        .Name("LogPanel")
        .With<PopupLayer>([&](PopupLayer& layer) { layer.Close = {popup, &PvPPopup::CloseDefenseLog}; })
        .As(popup.LogPanel)
        .Inactive();
}

} // namespace

Node BuildTemplate(PvPPopup& popup)
{
    popup.ClosesOthersOfSameType = true;
    popup.PvpLogItemTemplate = Template<PvPLogItemUI>::Own();
    // MainUI covers this row and not the log, so OpenDefenseLog can hide the one while it shows
    // the other.
    const Node main = Row(Side(popup), Opponents(popup)).Gap(Space::Wide).Name("Main").As(popup.MainUI);
    return Screen(popup, "arena.title", Stack(main, Log(popup)));
}

} // namespace Qel::UI
