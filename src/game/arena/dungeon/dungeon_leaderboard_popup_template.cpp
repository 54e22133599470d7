/*
 * Builds a dialog with a row of two tabs above a single leaderboard view. As ties the two embedded
 * parts to LeaderboardPopup and TabsController, the references that the popup's Init and
 * SetLeaderboard work through.
 */
#include "game/arena/dungeon/dungeon_leaderboard_popup.h"
#include "game/liveops/leaderboards/leaderboards_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(DungeonLeaderboardPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    popup.ClosesOthersOfSameType = true;
    const Node view = Embed<LeaderboardsPopup>([](LeaderboardsPopup& board) {
                          return BuildLeaderboardView(board, false);
                      }).As(popup.LeaderboardPopup);
    const Node tabs = Embed<LeaderboardTabController>([&](LeaderboardTabController& controller) {
                          // Set before the tabs are built, so that TabFor already finds the run's
                          // board as the active one. SetLeaderboard selects the requested tab
                          // later.
                          controller.ActiveTab = LeaderboardTypes::Dungeon;
                          return Row(TabFor<LeaderboardTabUI>(controller, LeaderboardTypes::Dungeon,
                                                              Tab("RunTab", "dungeon.board.run")),
                                     TabFor<LeaderboardTabUI>(controller, LeaderboardTypes::DungeonAllTime,
                                                              Tab("AllTimeTab", "dungeon.board.all_time")))
                              .Name("BoardTabs")
                              .Gap(Space::Normal);
                      }).As(popup.TabsController);
    return Dialog(popup, "dungeon.board.title", Column(tabs, view).Gap(Space::Normal));
}

} // namespace Qel::UI
