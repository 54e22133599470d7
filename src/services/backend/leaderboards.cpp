/*
 * Keeps one score row per statistic and player, and reads the boards back in order of value, then
 * of sequence number. SetScore stamps that number whenever it stores a changed score, which is
 * what settles ties. GetAround works out where a window starts and lets GetPage fetch it, while
 * Clear and Zero change a whole board directly.
 */
#include "services/backend/leaderboards.h"

#include "foundation/numbers.h"
#include "services/backend/accounts.h"

#include <algorithm>

namespace Qel::Services::Server::Leaderboards {
namespace {

constexpr int MaxResults = 100;

void RequireStatistic(std::string_view statistic)
{
    Require(statistic == Dungeon || statistic == DungeonAllTime || statistic == PvP, "There is no such statistic");
}

void RequireCount(int count)
{
    Require(count >= 1 && count <= MaxResults, "The number of results is out of range");
}

std::optional<int> FindScore(Request& request, std::string_view statistic, std::string_view player)
{
    const auto row =
        request.Db.First("SELECT value FROM scores WHERE statistic = ?1 AND player = ?2", {statistic, player});
    return row ? std::optional(row->Int(0)) : std::nullopt;
}

void SetScore(Request& request, std::string_view statistic, std::string_view player, int value)
{
    // An equal score is not written again, as a new sequence number would move the player behind
    // others with that score. No row differs from 0, so a first score of 0 still puts the player
    // on the board.
    if (FindScore(request, statistic, player) != value) {
        request.Db.Execute("REPLACE INTO scores VALUES (?1, ?2, ?3, ?4)",
                           {statistic, player, value, request.Db.NextNumber("scores")});
    }
}

PlayerLeaderboardEntry MakeEntry(Request& request, const std::string& player, int position, int value,
                                 const PlayerProfileViewConstraints& shown)
{
    PlayerProfileModel profile = Accounts::GetProfile(request, player);
    // Copied out first, because the profile itself is moved away in the same return.
    std::string name = profile.DisplayName;
    return {player, std::move(name), position, value, Accounts::OnlyShown(std::move(profile), shown)};
}

} // namespace

Leaderboard GetPage(Request& request, std::string_view statistic, int start, int count,
                    const PlayerProfileViewConstraints& shown)
{
    RequireStatistic(statistic);
    RequireCount(count);
    Require(start >= 0, "The start position cannot be negative");
    Leaderboard page;
    for (const Row& row : request.Db.Query(
             "SELECT player, value FROM scores WHERE statistic = ?1 ORDER BY value DESC, sequence LIMIT ?2 OFFSET ?3",
             {statistic, count, start})) {
        page.push_back(MakeEntry(request, row.Text(0), start++, row.Int(1), shown));
    }
    return page;
}

Leaderboard GetAround(Request& request, std::string_view statistic, const std::string& player, int count,
                      const PlayerProfileViewConstraints& shown)
{
    RequireCount(count);
    const int ranked = request.Db.First("SELECT count(*) FROM scores WHERE statistic = ?1", {statistic})->Int(0);
    const auto own = request.Db.First("SELECT position FROM (SELECT player, row_number() OVER (ORDER BY value DESC, "
                                      "sequence) - 1 AS position FROM scores WHERE statistic = ?1) WHERE player = ?2",
                                      {statistic, player});
    const int position = own ? own->Int(0) : ranked;
    // A player without a score takes the place after the last. With 10 ranked and a count of 5,
    // start is min(10 - 2, 11 - 5) = 6: the page holds places 6 to 9, which leaves room for the
    // player at 10.
    const int length = own ? ranked : ranked + 1;

    // Centred on the player, and slid inwards where that would reach past either end.
    const int start = std::max(0, std::min(position - count / 2, length - count));
    Leaderboard window = GetPage(request, statistic, start, count, shown);
    if (!own) {
        // The 0 is only shown; no row is stored for the player.
        window.push_back(MakeEntry(request, player, position, 0, shown));
    }
    return window;
}

void AddPoints(Request& request, std::string_view statistic, std::string_view player, int points)
{
    // A player not yet on the board starts from 0, and joins it even when the points are 0.
    SetScore(request, statistic, player, SaturatingAdd(FindScore(request, statistic, player).value_or(0), points));
}

void Clear(Request& request, std::string_view statistic)
{
    request.Db.Execute("DELETE FROM scores WHERE statistic = ?1", {statistic});
}

void Zero(Request& request, std::string_view statistic)
{
    // The sequence numbers stay, so the tied players rank by when their last stored score was set.
    request.Db.Execute("UPDATE scores SET value = 0 WHERE statistic = ?1", {statistic});
}

std::vector<std::pair<std::string, int>> Standings(Request& request, std::string_view statistic)
{
    RequireStatistic(statistic);
    std::vector<std::pair<std::string, int>> standings;
    // Same order as GetPage but without a limit, so an index into the result is the player's
    // position.
    for (const Row& row : request.Db.Query(
             "SELECT player, value FROM scores WHERE statistic = ?1 ORDER BY value DESC, sequence", {statistic})) {
        standings.emplace_back(row.Text(0), row.Int(1));
    }
    return standings;
}

Json UpdateLeaderboardStatistics(Request& request, const Arguments& arguments)
{
    const std::string statistic = arguments.Text("statistic");
    const int value = arguments.Int("value");
    const bool force = arguments.Bool("forceUpdate");
    RequireStatistic(statistic);
    Require(value >= 0, "A score cannot be negative");

    const int best = FindScore(request, statistic, request.Caller()).value_or(0);
    // With a best of 120, a sent 90 leaves the row and its tie rank untouched; forced, it replaces
    // the 120.
    SetScore(request, statistic, request.Caller(), force ? value : std::max(best, value));
    return {};
}

} // namespace Qel::Services::Server::Leaderboards
