/*
 * Joins a board view to its tabs: Init hands the tabs their board, and SetLeaderboard selects a
 * tab and shows the same board.
 */
#include "game/arena/dungeon/dungeon_leaderboard_popup.h"

#include "game/liveops/leaderboards/leaderboards_popup.h"

namespace Qel::UI {

void DungeonLeaderboardPopup::Init()
{
    BasePopupUI::Init();
    TabsController->LeaderboardPopup = LeaderboardPopup;
    TabsController->Initialize();
}

void DungeonLeaderboardPopup::SetLeaderboard(LeaderboardTypes leaderboardType)
{
    LeaderboardPopup->Init();
    TabsController->SelectTab(leaderboardType);
    LeaderboardPopup->SetLeaderboard(leaderboardType);
}

} // namespace Qel::UI
