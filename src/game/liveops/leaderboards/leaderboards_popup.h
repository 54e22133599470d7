// The view of one leaderboard: the top of the board as rows, and the player's own place apart from them. The arena's
// and the dungeon's leaderboard popups each hold one and say which board it shows.
#pragma once

#include "engine/scene/template.h"
#include "foundation/bus.h"
#include "game/core/backend/leaderboard_types.h"
#include "game/ui/widgets/tabs.h"
#include "services/backend_types.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class ScrollView;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Social {
class FriendTooltipUI;
class FriendData;
} // namespace Qel::Social

namespace Qel::UI {

class LeaderboardsPopup;

/// One row of a board. Tapping it shows who that is.
class LeaderboardEntryUI : public Component {
public:
    Ref<Text> PositionText;
    Ref<Text> NameText;
    Ref<Localization::LocalizedText> ScoreText;
    /// The number on the badge of the first three places, in their colours.
    Ref<Text> LeaderPositionText;
    Ref<Image> LeaderBadge;
    Color LeaderFirstPosColor;
    Color LeaderSecondPosColor;
    Color LeaderThirdPosColor;
    /// The badge's own look, a tint, for each of the first three places.
    Color LeaderFirstMat;
    Color LeaderSecondMat;
    Color LeaderThirdMat;
    /// The row shows the arena rank that its score stands for.
    bool ShowRank = false;
    Ref<Image> RankIcon;
    Ref<Image> Portrait;
    Ref<Image> Frame;
    Ref<Image> FrameBackground;

    void Setup(LeaderboardsPopup& popup, const Services::PlayerLeaderboardEntry& leaderboardEntry,
               LeaderboardTypes leaderboardType);
    /// Ids that are empty or unknown load nothing.
    void UpdateIcon(std::string_view portraitId, std::string_view frameId);
    void ShowPlayerProfile();

    const Services::PlayerLeaderboardEntry& GetEntry() const { return LeaderboardEntry; }

private:
    void ShowPlace(int position);

    LeaderboardTypes currentLeaderboard = LeaderboardTypes::Dungeon;
    Services::PlayerLeaderboardEntry LeaderboardEntry;
    Ref<LeaderboardsPopup> Leaderboard;
};

/// Draws from LeaderboardsManager's cache, at once and again whenever fresh data for its board arrives. It starts
/// empty until its holder calls Init and then SetLeaderboard.
class LeaderboardsPopup : public Component {
public:
    Ref<ScrollView> LeaderboardScroll;
    /// The player's own row, hidden while the player has no score on the board.
    Ref<SceneObject> CurrentPosition;
    Ref<Text> PlayerNameText;
    Ref<Text> PlayerPositionText;
    Ref<Localization::LocalizedText> PlayerScoreText;
    /// The first row of the list, and the template of the others.
    Ref<LeaderboardEntryUI> EntryPrefab;
    Template<LeaderboardEntryUI> EntryTemplate;
    /// Says so while the board has no rows. May be absent.
    Ref<SceneObject> EmptyNotice;
    Ref<Social::FriendTooltipUI> Tooltip;

    void Init();
    void SetLeaderboard(LeaderboardTypes leaderboardType);
    void RefreshLeaderboard();
    void RefreshPlayerPosition();
    /// Another player's row was tapped.
    void ShowPlayerCard(const Services::PlayerLeaderboardEntry& entry, LeaderboardEntryUI& row);

    LeaderboardTypes GetCurrentLeaderboard() const { return currentLeaderboard; }
    /// The rows made so far, shown or not.
    const std::vector<Ref<LeaderboardEntryUI>>& GetSpawnedEntries() const { return SpawnedEntries; }
    /// The other player whose row was tapped last.
    const std::shared_ptr<Social::FriendData>& GetLastShownPlayer() const { return LastShownPlayer; }

private:
    void OnLeaderboardUpdate(LeaderboardTypes type);
    void OnPlayerPositionUpdated(LeaderboardTypes type);

    std::vector<Ref<LeaderboardEntryUI>> SpawnedEntries;
    std::shared_ptr<Social::FriendData> LastShownPlayer;
    LeaderboardTypes currentLeaderboard = LeaderboardTypes::Dungeon;
    Subscription leaderboardUpdateListener;
    Subscription playerPositionUpdateListener;
};

/// One board's tab.
class LeaderboardTabUI : public TabUI<LeaderboardTypes> {};

/// Tabs that switch a view between boards.
class LeaderboardTabController : public TabsController<LeaderboardTypes> {
public:
    Ref<LeaderboardsPopup> LeaderboardPopup;

protected:
    void OnTabSelected(Tab& tab) override;
};

/// The view with a row template and the own row beneath. `showRank` puts the arena's rank icon on the rows.
Node BuildLeaderboardView(LeaderboardsPopup& view, bool showRank);
Node BuildTemplate(LeaderboardEntryUI& row);

} // namespace Qel::UI
