/*
 * Settles one arena attack reported by the attacker, who is the caller. The claimed outcome and
 * points are checked first, then the report is noted as taken in the attacker's own record, so
 * that a repeat changes nothing. A new report against another player goes into that defender's
 * log. After that, one side at most gains leaderboard points: the attacker for a win, the defender
 * for holding.
 */
#include "services/backend/arena.h"

#include "services/backend/accounts.h"
#include "services/backend/arena_reports.h"
#include "services/backend/leaderboards.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"

#include <algorithm>

namespace Qel::Services::Server::Arena {
namespace {

// As a defender it has no log and gains nothing for holding, but a win over it still scores for
// the attacker.
constexpr std::string_view Bot = "bot";
/// "Result" is the defender's outcome.
constexpr int DefenceHeld = 1;
constexpr int DefenceFell = -1;
constexpr int PointsForHolding = 10;

/// A win is worth the base and half of the opponent's lead, which matchmaking limits.
int MostPointsForAWin(Request& request)
{
    const Json& configuration = request.Content.Table("configuration");
    // The added one rounds the half up: with a base of 10 and a limit of 25, a win may claim up to
    // 10 + 13 = 23.
    return configuration.At("PvPWinBasePoints").AsInt() +
           (configuration.At("MaxPvPMatchmakingRankDifference").AsInt() + 1) / 2;
}

void LogAttack(Request& request, const std::string& defender, int result, const Arguments& arguments)
{
    // The name comes from the account, so that nobody attacks under another's.
    Json entry = Json::Object({{"Id", std::to_string(request.Db.NextNumber("attacks"))},
                               {"Result", std::to_string(result)},
                               {"DateTime", request.Now.ToIsoString()},
                               {"PartyPower", std::to_string(arguments.Int("PartyPower"))},
                               {"Party", arguments.Text("Party")},
                               {"Name", Accounts::GetProfile(request, request.Caller()).DisplayName},
                               {"AvatarUrl", arguments.Text("AvatarUrl")},
                               {"Tier", std::to_string(arguments.Int("Tier"))}});

    Json log = Json::Parse(PlayerData::GetReadOnly(request, defender, {}).GetOr(PlayerData::DefenseLogKey, "[]"));
    std::vector<Json>& entries = log.Items();
    // Newest first, so that the cut below drops the oldest. With a length of 20, a twenty-first
    // entry pushes out the last; a length of 0 keeps none.
    entries.insert(entries.begin(), std::move(entry));
    entries.resize(std::min(entries.size(), static_cast<std::size_t>(request.Settings.DefenseLogLength)));
    PlayerData::SetReadOnly(request, defender, PlayerData::DefenseLogKey, log.Write());
}

/// Notes the report's id as taken, unless it was: a report without one always counts.
bool TakeOnce(Request& request, const Arguments& arguments)
{
    if (!arguments.Has("MatchId")) {
        return true;
    }
    const std::string match = arguments.Text("MatchId");
    std::optional<int> keptFrom;
    if (arguments.Has("KeptFrom")) {
        keptFrom = arguments.Int("KeptFrom");
        const std::optional<ArenaMatchId> id = ArenaMatchId::Parse(match);
        // The report being sent is itself still kept, so its own count is the highest allowed. For
        // count 7 kept from 5, Take marks 7 and the settled 1 to 4, and leaves 5 and 6 open.
        Require(id && *keptFrom >= 1 && *keptFrom <= id->Count, "\"KeptFrom\" is not a count of the report's line");
    }
    const std::string& player = request.Caller();
    ReportsTaken taken = ReportsTaken::Read(
        PlayerData::GetReadOnly(request, player, {}).GetOr(std::string(PlayerData::ArenaReportsKey), std::string()));
    // A refused report leaves the record unchanged, so there is nothing to write back.
    if (!taken.Take(match, keptFrom)) {
        return false;
    }
    PlayerData::SetReadOnly(request, player, PlayerData::ArenaReportsKey, taken.Write());
    return true;
}

} // namespace

Json UpdatePvPMatchResult(Request& request, const Arguments& arguments)
{
    const std::string defender = arguments.Text("DefendingUserId");
    const int result = arguments.Int("Result");
    const int points = arguments.Int("Points");
    Require(result == DefenceHeld || result == DefenceFell, "\"Result\" must be 1 or -1");
    // A held defence may claim only 0. The check stands before TakeOnce, so that a report refused
    // here is not noted as taken.
    Require(points >= 0 && points <= (result == DefenceFell ? MostPointsForAWin(request) : 0),
            "\"Points\" is out of range");
    // A game whose answer was lost sends the same report again, and it counts once.
    if (!TakeOnce(request, arguments)) {
        // The same empty answer as for a report that counts.
        return {};
    }

    if (defender != Bot) {
        request.RequireOtherPlayer(defender);
        LogAttack(request, defender, result, arguments);
    }
    if (result == DefenceFell) {
        Leaderboards::AddPoints(request, Leaderboards::PvP, request.Caller(), points);
    } else if (defender != Bot) {
        Leaderboards::AddPoints(request, Leaderboards::PvP, defender, PointsForHolding);
    }
    return {};
}

} // namespace Qel::Services::Server::Arena
