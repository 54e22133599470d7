// Submits scores, and keeps the player's own entry and the top of each leaderboard at hand.
#pragma once

#include "foundation/owner.h"
#include "game/core/backend/leaderboard_types.h"
#include "services/backend_types.h"

#include <string_view>
#include <vector>

namespace Qel::PlayFab {

/// Positions count from 0. Fresh data is announced with LeaderboardPlayerPositionUpdated and LeaderboardUpdated; a
/// request that fails leaves everything as it was.
class LeaderboardsManager : public Owner {
public:
    template <class Value>
    using ByBoard = OrderedMap<LeaderboardTypes, Value>;

    static constexpr int MaxPlayersDisplayed = 50;
    /// What a list of other players asks of each one: the name and the avatar shown on their row.
    static constexpr Services::PlayerProfileViewConstraints ShownProfile{.ShowAvatarUrl = true,
                                                                         .ShowDisplayName = true};
    static constexpr int NeverRanked = -1;

    static LeaderboardsManager& Instance();

    LeaderboardsManager();

    /// Fetches everything.
    void Init();
    /// Of each board, the best score not yet heard to have reached it, by the board's statistic, as a JSON object in
    /// the save.
    static constexpr std::string_view PendingScoresSaveKey = "PendingScores";

    /// Only with `forceUpdate` may a score replace a better one. A score is kept in the save from before it is sent
    /// until the backend has taken it or one better, and sent again at the next start or after the next submit that
    /// succeeds; a forced one replaces whatever was kept for its board.
    void SubmitScore(LeaderboardTypes leaderboardType, int score, bool refreshLeaderboardPositions, bool forceUpdate);
    /// Sends each kept score once, unless a score for its board is already on its way.
    void SendPendingScores();
    /// For a board that the backend has started afresh, on which a score of before would not belong.
    void ForgetPendingScore(LeaderboardTypes leaderboardType);
    /// Fetches the own entry, and the top list too when the player is on it.
    void RefreshPositionInLeaderboard(LeaderboardTypes leaderboardType);
    /// The same, once the backend has had time to rank a new score.
    void RefreshPositionShortly(LeaderboardTypes leaderboardType);
    void RefreshLeaderboard(LeaderboardTypes leaderboardType);
    /// Puts the player's scores back to 0, and empties the caches.
    void ResetLeaderboards();

    /// The player's own; 0 until fetched.
    int GetScore(LeaderboardTypes leaderboard) const;
    int GetPosition(LeaderboardTypes leaderboard) const;
    /// The score at that place of the top list; 0 beyond it.
    int GetScore(LeaderboardTypes leaderboard, int position) const;
    /// The best position ever reached, or NeverRanked.
    int GetTopPosition(LeaderboardTypes leaderboard) const;

    const ByBoard<std::string> TopRanksSaveKeys;
    const ByBoard<std::string> StatisticIds;
    /// The label of a score in the views.
    const ByBoard<std::string> ScoraValueLocalizationKeys;
    ByBoard<Services::PlayerLeaderboardEntry> CachedCurrentPlayer;
    ByBoard<Services::Leaderboard> CachedLeaderboards;

private:
    void OnOwnEntry(LeaderboardTypes leaderboardType, const Services::PlayerLeaderboardEntry& entry, bool isInitial);
    void UpdateCurrentPlayerPosition(LeaderboardTypes leaderboardType);
    void SetCurrentPlayerPosition(LeaderboardTypes leaderboardType, int newPosition, int score);
    void EmptyCaches();
    void KeepPendingScore(LeaderboardTypes leaderboardType, int score);
    /// Forgets the kept score of the board when `score` is it: the backend would refuse it again.
    void DropRefusedScore(LeaderboardTypes leaderboardType, int score, const Services::BackendError& error);
    /// Forgets the kept score of the board when `score` holds it.
    void SettlePendingScore(LeaderboardTypes leaderboardType, int score);
    OrderedMap<std::string, int> ReadPendingScores() const;
    static void WritePendingScores(const OrderedMap<std::string, int>& scores);

    /// The board of each submit on its way that keeps its score, once for each.
    std::vector<LeaderboardTypes> SubmitsUnderWay;
};

} // namespace Qel::PlayFab

namespace Qel {
using PlayFab::LeaderboardsManager;
}
