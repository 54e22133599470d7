// The three leaderboards. Positions count from 0; of equal scores the one reached first ranks higher.
#pragma once

#include "services/backend/request.h"

#include <string>
#include <utility>
#include <vector>

namespace Qel::Services::Server::Leaderboards {

inline constexpr std::string_view Dungeon = "Dungeon";
inline constexpr std::string_view DungeonAllTime = "DungeonAllTime";
inline constexpr std::string_view PvP = "PvP";

/// Each entry's `Profile` holds what `shown` asks for.
Leaderboard GetPage(Request& request, std::string_view statistic, int start, int count,
                    const PlayerProfileViewConstraints& shown = {});
Leaderboard GetAround(Request& request, std::string_view statistic, const std::string& player, int count,
                      const PlayerProfileViewConstraints& shown = {});
void AddPoints(Request& request, std::string_view statistic, std::string_view player, int points);

/// Takes everyone off the board.
void Clear(Request& request, std::string_view statistic);
/// Leaves everyone on the board, with 0.
void Zero(Request& request, std::string_view statistic);
/// Each player on the board, with their score, in the board's order.
std::vector<std::pair<std::string, int>> Standings(Request& request, std::string_view statistic);

Json UpdateLeaderboardStatistics(Request& request, const Arguments& arguments);

} // namespace Qel::Services::Server::Leaderboards
