/*
 * Builds the arena's views as trees of nodes: the opponent card, a row of the fight log, the
 * leaderboard popup and the info popup. The templates take their component by reference, and `As`
 * ties a node to one of its fields, through which the component can reach that node afterwards.
 * The avatar and the hero row are shared pieces, so the card and the log row get the same look
 * from one place.
 */
#include "game/arena/pvp/pvp_views.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/liveops/leaderboards/leaderboards_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float AvatarSize = 120;
// Used both for a hero's icon and for the height of the row that holds the icons, so the two stay
// in step.
constexpr float PortraitSize = 112;

Node Avatar(AvatarImages& avatar)
{
    return Stack(Icon({}, AvatarSize).Name("FrameBackground").As(avatar.FrameBackground),
                 Icon({}, AvatarSize).Name("Portrait").As(avatar.Portrait),
                 Icon({}, AvatarSize).Name("Frame").As(avatar.Frame))
        .Size(AvatarSize, AvatarSize);
}

} // namespace

// The row is built without children, and its fixed height keeps its place in the layout while
// `root` has no heroes yet.
Node PvPHeroRow(Ref<SceneObject>& root)
{
    return Row().Name("Heroes").Gap(Space::Tight).As(root).Height(PortraitSize);
}

Node BuildTemplate(PvPCharacterUI& icon)
{
    // The Empty plate fills the icon but starts inactive, so a fresh icon looks occupied until
    // `EmptyFrame` is activated.
    return LevelRankIcon(icon, PortraitSize)
        .Name("Hero")
        .As("LevelPill", icon.NonEmpty)
        .Child(Plate(Palette::Dim).Fill().Name("Empty").As(icon.EmptyFrame).Inactive());
}

Node BuildTemplate(PvPOpponentUI& card)
{
    const Node header = Row(Avatar(card.Avatar),
                            Column(NameLabel().NoMarkup().Name("Name").As(card.PlayerName),
                                   Label("arena.power").Name("Power").As(card.Power))
                                .Gap(Space::Tight)
                                .Grow(),
                            Icon({}, 96).Name("RankIcon").As(card.RankIcon))
                            .Gap(Space::Normal);
    // The click goes to this very card, so each card selects its own opponent.
    const Node fight = Button("Fight").Label("arena.fight").OnClick(card, &PvPOpponentUI::Select).As(card.FightButton);
    const Node points = Row(Icon("icons/tier_bronze"_picture, 56), Number().Name("PointsGained").As(card.PointsGained))
                            .Gap(Space::Tight);
    // A new card starts inactive and shows only once it is activated, which leaves room to fill
    // its fields first.
    return Inset(Column(header, PvPHeroRow(card.HeroesSpawnRoot), Row(points, Spacer(), fight)).Gap(Space::Normal))
        .Name("OpponentCard")
        .Width(760)
        .Inactive();
}

Node BuildTemplate(PvPLogItemUI& row)
{
    // The banners share one place and neither is made inactive here, so which one shows is settled
    // through `WinBanner` and `LoseBanner`.
    const Node outcome = Stack(Chip("arena.log.held", Palette::Green.Shade).Name("WinBanner").As(row.WinBanner),
                               Chip("arena.log.fell", Palette::Coral.Shade).Name("LoseBanner").As(row.LoseBanner));
    const Node who =
        Column(NameLabel().NoMarkup().Name("Name").As(row.PlayerName), Label("arena.power").Name("Power").As(row.Power),
               Caption("arena.log.ago").Name("TimeAgo").As(row.TimeAgo))
            .Gap(Space::Tight)
            .Grow();
    return Inset(Row(Avatar(row.Avatar), who, PvPHeroRow(row.HeroesSpawnRoot),
                     Column(outcome, Number().Name("Points").As(row.PointsGained)).Gap(Space::Tight),
                     Icon({}, 80).Name("RankIcon").As(row.RankIcon))
                     .Gap(Space::Normal))
        .Name("LogRow")
        .Child(Badge("!").Name("New").As(row.Notification).Inactive());
}

Node BuildTemplate(PvPLeaderboardPopup& popup)
{
    // These settings belong to the popup, not to the node tree, so building the view also sets how
    // the popup closes.
    popup.AllowsCloseOnBackgroundTap = true;
    popup.ClosesOthersOfSameType = true;
    const Node view = Embed<LeaderboardsPopup>([](LeaderboardsPopup& board) {
                          return BuildLeaderboardView(board, true);
                      }).As(popup.LeaderboardPopup);
    const Node header = Row(Avatar(popup.Avatar), Icon({}, 96).Name("RankIcon").As(popup.RankIcon), Spacer(),
                            Label("arena.resets_in").Name("ResetsIn").As(popup.ResetInText),
                            IconButton("Info", "icons/info"_picture).OnClick(popup, &PvPLeaderboardPopup::OpenInfo))
                            .Gap(Space::Normal);
    return Dialog(popup, "arena.board.title", Column(header, view).Gap(Space::Normal));
}

Node BuildTemplate(ArenaInfoPopup& popup)
{
    // The text is fixed, so no node is tied to a field.
    popup.AllowsCloseOnBackgroundTap = true;
    return Dialog(popup, "arena.info.title",
                  Column(Paragraph("arena.info.battles"), Paragraph("arena.info.points"),
                         Paragraph("arena.info.defence"), Paragraph("arena.info.season"))
                      .Gap(Space::Normal)
                      .Width(1100));
}

} // namespace Qel::UI
