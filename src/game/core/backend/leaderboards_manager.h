// Submits scores, and keeps the player's own entry and the top of each leaderboard at hand.
#pragma once

#include "foundation/owner.h"
#include "game/core/backend/leaderboard_types.h"
#include "services/backend_types.h"

namespace Qel::PlayFab {

/// Positions count from 0. Fresh data is announced with LeaderboardPlayerPositionUpdated and LeaderboardUpdated; a
/// request that fails leaves everything as it was.
class LeaderboardsManager : public Owner {
public:
    template <class Value>
    using ByBoard = OrderedMap<LeaderboardTypes, Value>;

    static constexpr int MaxPlayersDisplayed = 50;
    static constexpr int NeverRanked = -1;

    static LeaderboardsManager& Instance();

    LeaderboardsManager();

    /// Fetches everything.
    void Init();
    /// Only with `forceUpdate` may a score replace a better one.
    void SubmitScore(LeaderboardTypes leaderboardType, int score, bool refreshLeaderboardPositions, bool forceUpdate);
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
};

} // namespace Qel::PlayFab

namespace Qel {
using PlayFab::LeaderboardsManager;
}
