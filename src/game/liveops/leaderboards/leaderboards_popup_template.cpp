/*
 * Builds the node trees of a board's row and of the view around it, and ties their nodes to the
 * references that the components write to later. The view uses the row's recipe twice: embedded
 * once as the live first row, and kept as the template from which the popup makes the others. No
 * player data is read here; places, names and scores are filled in by the components' own setup
 * and refresh methods.
 */
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/liveops/leaderboards/leaderboards_popup.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The list's rows and the player's own row share this size and the width of the place, so that
// their columns line up.
constexpr float RowWidth = 1100;
constexpr float RowHeight = 100;
constexpr float PlaceWidth = 110;
constexpr float AvatarWidth = 80;
constexpr float AvatarHeight = 94;
constexpr float RankIconSize = 72;
// Five rows of 100 would need 500 even without gaps, so a board of five entries or more has to
// scroll.
constexpr float ListHeight = 470;

// The plain number and the badge share one stack of fixed width, so the avatar and name stay put
// whichever of them ShowPlace switches on.
Node Place(LeaderboardEntryUI& row)
{
    return Stack(Number("1").As(row.PositionText),
                 Icon("icons/crown"_picture, 88).Name("Badge").As(row.LeaderBadge).Inactive(),
                 Number("1").Name("BadgePlace").As(row.LeaderPositionText).Inactive())
        .Width(PlaceWidth);
}

Node Avatar(LeaderboardEntryUI& row)
{
    return Portrait(AvatarWidth, AvatarHeight)
        .As("Ground", row.FrameBackground)
        .As("Face", row.Portrait)
        .As("Frame", row.Frame);
}

} // namespace

// Reads ShowRank while it builds, so the caller must set that on the row first.
Node BuildTemplate(LeaderboardEntryUI& row)
{
    // ShowPlace picks number colour and badge tint by the same position, so each pair has to be
    // readable together: ink on gold and grey, pale plaster on the third.
    row.LeaderFirstPosColor = Palette::Ink;
    row.LeaderSecondPosColor = Palette::Ink;
    row.LeaderThirdPosColor = Palette::Plaster.Light;
    row.LeaderFirstMat = Palette::Gold.Base;
    row.LeaderSecondMat = Palette::Grey.Light;
    row.LeaderThirdMat = Color::Hex(0xA9663C);
    Node rank = Icon({}, RankIconSize).Name("Rank").As(row.RankIcon);
    // The icon is still built and tied to RankIcon, only switched off; Setup checks ShowRank as
    // well before it loads a picture.
    if (!row.ShowRank) {
        rank = rank.Inactive();
    }
    return Tappable(Inset(Row(Place(row), Avatar(row), NameLabel().NoMarkup().As(row.NameText), Spacer(), rank,
                              Label({}, Type::Counter).Name("Score").As(row.ScoreText))
                              .Gap(Space::Normal))
                        .Size(RowWidth, RowHeight))
        .Name("LeaderboardEntry")
        .OnClick(row, &LeaderboardEntryUI::ShowPlayerProfile);
}

Node BuildLeaderboardView(LeaderboardsPopup& view, bool showRank)
{
    // Takes showRank by value, because the template runs whenever the popup needs another row,
    // long after this function has returned.
    view.EntryTemplate = [showRank](LeaderboardEntryUI& row) {
        row.ShowRank = showRank;
        return BuildTemplate(row);
    };
    // Must be built just as the template builds its rows, or the first row would differ from the
    // rest.
    const Node first = Embed<LeaderboardEntryUI>([showRank](LeaderboardEntryUI& row) {
                           row.ShowRank = showRank;
                           return BuildTemplate(row);
                       }).As(view.EntryPrefab);
    // Starts hidden until RefreshPlayerPosition finds a score other than zero.
    const Node own = Inset(Row(Number().Name("OwnPlace").As(view.PlayerPositionText).Width(PlaceWidth),
                               NameLabel().NoMarkup().Name("OwnName").As(view.PlayerNameText), Spacer(),
                               Label({}, Type::Counter).Name("OwnScore").As(view.PlayerScoreText))
                               .Gap(Space::Normal))
                         .Name("CurrentPosition")
                         .Size(RowWidth, RowHeight)
                         .As(view.CurrentPosition)
                         .Inactive();
    const Node empty = Column(Emblem("icons/leaderboard"_picture), Message("leaderboard.empty"))
                           .Gap(Space::Normal)
                           .Name("NoEntries")
                           .Anchor(Align::Center)
                           .As(view.EmptyNotice)
                           .Inactive();
    // The notice lies over the list in a stack of fixed height, so showing it does not move the
    // own row beneath.
    const Node rows = Stack(ScrollList({first}).Name("Rows").As(view.LeaderboardScroll), empty).Height(ListHeight);
    // Another player's card shows over the rows.
    return Stack(Column(rows, own).Gap(Space::Normal), Embed<Social::FriendTooltipUI>().As(view.Tooltip));
}

} // namespace Qel::UI
