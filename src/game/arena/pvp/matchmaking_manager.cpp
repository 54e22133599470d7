/*
 * Keeps a cache of arena opponents and picks from it at random. RefreshOponents asks the backend
 * for the leaderboard around the player, and OnLeaderboard filters the answer into CachedOponents.
 * The two random pickers read that cache alone, while bots come from the game's tables and need no
 * refresh.
 */
#include "game/arena/pvp/matchmaking_manager.h"

#include "foundation/debug_logger.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "game/arena/pvp_player.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <limits>

namespace Qel::PvP {

MatchmakingManager& MatchmakingManager::Instance()
{
    return Singleton<MatchmakingManager>();
}

void MatchmakingManager::RefreshOponents(Callback<bool> onDone)
{
    if (IsRefreshInProgress) {
        return;
    }
    // Both answers clear this before they call onDone, so the callback can start another refresh.
    IsRefreshInProgress = true;
    const std::string& statistic = LeaderboardsManager::Instance().StatisticIds[LeaderboardTypes::PvP];
    Services::Get().Backend.GetLeaderboardAroundPlayer(
        {.PlayFabId = "",
         .StatisticName = statistic,
         .MaxResultsCount = MaxPlayerCount,
         .ProfileConstraints = LeaderboardsManager::ShownProfile},
        {*this, [this, onDone](const Services::Leaderboard& leaderboard) { OnLeaderboard(leaderboard, onDone); }},
        {*this, [this, onDone](const Services::BackendError& error) {
             IsRefreshInProgress = false;
             onDone(false);
             DebugLogger::LogError("RefreshOponents error:" + error.ErrorMessage);
         }});
}

void MatchmakingManager::OnLeaderboard(const Services::Leaderboard& leaderboard, const Callback<bool>& onDone)
{
    IsRefreshInProgress = false;
    const LeaderboardsManager& boards = LeaderboardsManager::Instance();
    const int position = boards.GetPosition(LeaderboardTypes::PvP);
    const int score = boards.GetScore(LeaderboardTypes::PvP);
    const int maxDifference = GameData::Configuration().MaxPvPMatchmakingRankDifference;
    const std::string& ownId = PlayfabManager::Instance().PlayerProfile->PlayfabId;
    OrderedMap<std::string, std::shared_ptr<PvPPlayer>> candidates;
    for (const Services::PlayerLeaderboardEntry& entry : leaderboard) {
        // Those below the player count only with the same score, and those far above not at all.
        const bool nearEnough = entry.Position <= position || entry.StatValue == score;
        // If the player had 1000 points and the limit were 200, an entry with 1200 would stay and
        // one with 1201 would not. The player's own entry is dropped as well.
        if (!nearEnough || entry.StatValue - score > maxDifference || entry.PlayFabId == ownId) {
            continue;
        }
        // A player known from the last refresh keeps the same object and gets a new entry.
        // GetRandomOponent compares pointers, so a fresh object would no longer match the one
        // already shown.
        std::shared_ptr<PvPPlayer> player = CachedOponents.GetOr(entry.PlayFabId);
        if (player) {
            player->LeaderboardEntry = entry;
        } else {
            player = std::make_shared<PvPPlayer>(entry);
        }
        candidates.Set(entry.PlayFabId, std::move(player));
    }
    // Replaced whole, which drops those who left the window, and before onDone, so that the
    // callback sees the new candidates.
    CachedOponents = std::move(candidates);
    onDone(true);
}

int MatchmakingManager::GetRankPointsGained(const PvPPlayer& opponent)
{
    const int lead =
        SaturatingSubtract(opponent.GetPoints(), LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP));
    // Half the opponent's lead comes on top of the base, and a weaker opponent gives the base
    // alone. Halves round to the even number: with a base of 10, a lead of 5 gives 10 + 2 and a
    // lead of 7 gives 10 + 4.
    return SaturatingAdd(GameData::Configuration().PvPWinBasePoints, RoundHalfEven(std::max(0, lead) * 0.5f));
}

std::vector<std::shared_ptr<PvPPlayer>> MatchmakingManager::GetRandomOponents(int count) const
{
    std::vector<std::shared_ptr<PvPPlayer>> chosen;
    auto remaining = static_cast<int>(CachedOponents.size());
    int needed = count;
    for (const auto& [id, player] : CachedOponents) {
        if (needed <= 0) {
            break;
        }
        // Takes each candidate with the chance needed / remaining, which gives everyone the same
        // odds in one pass. For 3 out of 10 the first has 3/10, and the next 2/9 if the first was
        // taken or 3/9 if not. Once as many are needed as remain, the ratio reaches 1 and the rest
        // are all taken.
        if (Random::Shared().Value() <= static_cast<float>(needed) / static_cast<float>(remaining)) {
            chosen.push_back(player);
            --needed;
        }
        // The count includes the candidate at hand, so 1 means the last, and the division above
        // never meets zero.
        if (remaining == 1) {
            break;
        }
        --remaining;
    }
    return chosen;
}

std::shared_ptr<PvPPlayer>
MatchmakingManager::GetRandomOponent(const std::vector<std::shared_ptr<PvPPlayer>>& shown) const
{
    std::vector<std::shared_ptr<PvPPlayer>> others;
    for (const auto& [id, player] : CachedOponents) {
        if (std::ranges::find(shown, player) == shown.end()) {
            others.push_back(player);
        }
    }
    // Index needs at least one element to choose from.
    if (others.empty()) {
        return nullptr;
    }
    return others[Random::Shared().Index(others.size())];
}

std::shared_ptr<PvPPlayer>
MatchmakingManager::GetBotOpponentForRank(int points, const std::vector<std::shared_ptr<PvPPlayer>>& passedOver)
{
    const int maxDifference = GameData::Configuration().MaxPvPMatchmakingRankDifference;
    const auto& table = GameData::Tables().PvPBotsData.Data;
    // Past the strongest bot, the band of bots below it stands in for those that the score would meet. Anywhere else
    // a bot is never weaker than the score, and a gap in the table above it offers none.
    int strongest = std::numeric_limits<int>::min();
    // Bots without a team cannot be offered, so they do not count here either. If none has one,
    // strongest stays at the smallest int, and the last loop finds nothing.
    for (const auto& bot : table) {
        if (bot->Team) {
            strongest = std::max(strongest, bot->RankPoints);
        }
    }
    // With a limit of 200 and a strongest bot of 3000, a score of 3500 gives 2800 and so bots from
    // 2800 to 3000, while a score of 1000 meets those from 1000 to 1200.
    const int lowest = strongest < points ? SaturatingSubtract(strongest, maxDifference) : points;
    std::vector<std::shared_ptr<PvPPlayer>> bots;
    for (const auto& bot : table) {
        // The subtraction saturates because lowest may be far below zero, where a plain difference
        // could overflow.
        if (bot->Team && bot->RankPoints >= lowest && SaturatingSubtract(bot->RankPoints, lowest) <= maxDifference &&
            std::ranges::find(passedOver, bot->Team) == passedOver.end()) {
            bots.push_back(bot->Team);
        }
    }
    if (bots.empty()) {
        return nullptr;
    }
    return bots[Random::Shared().Index(bots.size())];
}

} // namespace Qel::PvP
