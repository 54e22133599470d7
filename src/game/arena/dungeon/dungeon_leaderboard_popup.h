// The dungeon's leaderboards: this run's and the all-time board, one tab each.
#pragma once

#include "game/core/backend/leaderboard_types.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

class LeaderboardsPopup;
class LeaderboardTabController;

class DungeonLeaderboardPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DungeonLeaderboardPopup";

    Ref<LeaderboardsPopup> LeaderboardPopup;
    Ref<LeaderboardTabController> TabsController;

    void Init() override;
    /// The initialiser: shows that board.
    void SetLeaderboard(LeaderboardTypes leaderboardType);
};

Node BuildTemplate(DungeonLeaderboardPopup& popup);

} // namespace Qel::UI
