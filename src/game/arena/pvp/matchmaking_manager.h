// Finds the arena's opponents: players near the player on the arena's leaderboard, and bots when too few are near.
#pragma once

#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "services/backend_types.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::PvP {

class PvPPlayer;

class MatchmakingManager : public Owner {
public:
    /// The size of the leaderboard window asked for.
    static constexpr int MaxPlayerCount = 40;

    static MatchmakingManager& Instance();

    /// Replaces the candidates with those of the window around the player. A call while one is under way does
    /// nothing, and its `onDone` never runs. A failure keeps the old candidates.
    void RefreshOponents(Callback<bool> onDone);
    void ClearCachedOpponents() { CachedOponents.clear(); }

    /// What a win against that opponent is worth.
    static int GetRankPointsGained(const PvPPlayer& opponent);
    /// Up to `count` of the candidates, each at most once, in their order.
    std::vector<std::shared_ptr<PvPPlayer>> GetRandomOponents(int count) const;
    /// A candidate who is not among `shown`, or null.
    std::shared_ptr<PvPPlayer> GetRandomOponent(const std::vector<std::shared_ptr<PvPPlayer>>& shown) const;
    /// The team of a bot no weaker than `points`, and not too much stronger, other than those passed over (such as
    /// the bots on offer already and the one just fought); null when there is none. A score above every bot meets the
    /// strongest bots instead, so that the top of the board still finds opponents.
    static std::shared_ptr<PvPPlayer>
    GetBotOpponentForRank(int points, const std::vector<std::shared_ptr<PvPPlayer>>& passedOver = {});

    bool IsRefreshInProgress = false;
    /// By backend player id.
    OrderedMap<std::string, std::shared_ptr<PvPPlayer>> CachedOponents;
    /// The opponent of the attack that was started last.
    std::shared_ptr<PvPPlayer> CurrentOpponent;

private:
    void OnLeaderboard(const Services::Leaderboard& leaderboard, const Callback<bool>& onDone);
};

} // namespace Qel::PvP
