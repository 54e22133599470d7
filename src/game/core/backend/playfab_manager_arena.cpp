// The report of an arena attack, from which the backend moves both scores and writes the defender's log. It is kept in
// the save from the moment the fight is decided until the backend is heard to take it.
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/backend/retry_popup.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/services.h"
#include <fmt/format.h>
#include <utility>

#include <algorithm>
#include <limits>

namespace Qel::PlayFab {
namespace {

struct Attacker {
    /// "id:level:rank" for each hero.
    std::vector<std::string> Party;
    int PartyPower = 0;
    int Tier = 0;
};

Attacker DescribeAttacker()
{
    Attacker attacker;
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    if (!arena) {
        return attacker;
    }
    for (const auto& hero : arena->AttackingParty->GetParty()) {
        if (hero) {
            attacker.Party.push_back(fmt::format("{}:{}:{}", hero->Id, hero->GetLevel(), hero->Rank));
        }
    }
    attacker.PartyPower = Combat::TotalPower(arena->AttackingParty->GetParty());
    attacker.Tier = arena->GetRank();
    return attacker;
}

/// "Result" is the defender's outcome.
constexpr std::string_view DefenceFell = "-1";
constexpr std::string_view DefenceHeld = "1";

/// The next report's id: the save's line of reports, the next count on it, and a draw of the report's own. The count
/// is kept in the same save as the report, which leaves only once that save is stored, so this save never gives a count
/// twice; but a copy of the save brought back from before its last report gives the counts after its own again, and
/// the draw tells the backend that such a report is a new fight. A line is also this device's alone: a copy of the
/// save on another device, which may play while this one does, counts on a line of its own, since the backend takes
/// a report's word on what its game still keeps for the whole line's, and another copy's word would make it forget a
/// report that this one still keeps. A save that has not counted on a line of this device yet (a new one, one begun
/// again from nothing, one of an older game, one brought from another device) draws a line and counts from 1. None of
/// it follows the clock, which may be set back.
Services::ArenaMatchId NewMatchId(Random& source)
{
    SaveData& save = SaveData::Instance();
    Services::ArenaMatchId id{.Line = save.ReadDataAsString(PlayfabManager::MatchLineSaveKey),
                              .Count = save.ReadDataAsInt(PlayfabManager::MatchCountSaveKey)};
    const bool counting = id.Count >= 1 && id.Count < std::numeric_limits<int>::max() &&
                          Services::ArenaMatchId::Parse(Services::ArenaMatchId{id.Line, 1}.Write()) &&
                          SaveData::GetLocalString(PlayfabManager::MatchLineDeviceKey) == id.Line;
    if (!counting) {
        id = {.Line = fmt::format("{:016x}", source.NextBits()), .Count = 0};
        save.WriteData(PlayfabManager::MatchLineSaveKey, id.Line);
        SaveData::SetLocalString(PlayfabManager::MatchLineDeviceKey, id.Line);
    }
    ++id.Count;
    save.WriteData(PlayfabManager::MatchCountSaveKey, id.Count);
    id.Draw = fmt::format("{:016x}", source.NextBits());
    return id;
}

/// The lowest count of the line that a report of it still kept has: every count below it is settled, taken or
/// refused, and the backend need remember none of them apart.
int KeptFrom(const std::vector<Json>& kept, const Services::ArenaMatchId& id)
{
    int lowest = id.Count;
    for (const Json& report : kept) {
        if (const auto other = Services::ArenaMatchId::Parse(report["MatchId"].AsString());
            other && other->Line == id.Line) {
            lowest = std::min(lowest, other->Count);
        }
    }
    return lowest;
}

/// A list that cannot be read is dropped with a warning, and so is a report in it that is not one: either would
/// otherwise hold up every report after it, or the start itself.
std::vector<Json> KeptReports()
{
    const std::string kept = SaveData::Instance().ReadDataAsString(PlayfabManager::PendingMatchResultsSaveKey);
    if (kept.empty()) {
        return {};
    }
    try {
        std::vector<Json> reports = Json::Parse(kept).Items();
        const auto spoilt = [](const Json& report) {
            return !report.IsObject() || !report["MatchId"].IsString() || !report["Result"].IsString();
        };
        if (std::erase_if(reports, spoilt) > 0) {
            Log::Warning("Arena results kept in the save that cannot be read are dropped");
        }
        return reports;
    } catch (const JsonError& error) {
        Log::Warning("The arena results kept in the save cannot be read, and are dropped: {}", error.what());
        return {};
    }
}

void WriteKeptReports(const std::vector<Json>& reports)
{
    SaveData::Instance().WriteList(PlayfabManager::PendingMatchResultsSaveKey, reports);
}

} // namespace

void PlayfabManager::UpdateMatchResult(const std::string& defendingUserId, bool win, int points)
{
    const Attacker attacker = DescribeAttacker();
    // The result is as the defender sees it.
    Json report = Json::Object({{"DefendingUserId", defendingUserId},
                                {"Result", win ? DefenceFell : DefenceHeld},
                                {"Points", std::to_string(points)},
                                {"Name", PlayerProfile->DisplayName},
                                {"Party", Join(attacker.Party, ",")},
                                {"PartyPower", std::to_string(attacker.PartyPower)},
                                {"AvatarUrl", PlayerProfile->SerializePlayerAvatar()},
                                {"Tier", std::to_string(attacker.Tier)}});
    std::vector<Json> kept = KeptReports();
    const Services::ArenaMatchId match = NewMatchId(CallIds);
    report.Set("MatchId", match.Write());
    report.Set("KeptFrom", std::to_string(KeptFrom(kept, match)));
    kept.push_back(report);
    WriteKeptReports(std::move(kept));
    // The report leaves once the save that keeps it is stored: one that failed before then would be lost to a kill.
    PersistentGameState::Instance().SyncThen({*this, [this, report] { SendMatchResult(report, true); }});
    if (win) {
        GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ArenaWins, 1);
    }
}

void PlayfabManager::SendPendingMatchResults(Callback<> onFailed)
{
    KeptMatchesFailed = std::move(onFailed);
    std::vector<Json> reports = KeptReports();
    // What could not be read is gone from the save too, and warned of once.
    WriteKeptReports(reports);
    std::ranges::reverse(reports);
    KeptMatchesToSend = std::move(reports);
    for (std::size_t sent = 0; sent < MostMatchesKept; ++sent) {
        SendNextKeptMatch();
    }
}

void PlayfabManager::SendNextKeptMatch()
{
    if (KeptMatchesToSend.empty()) {
        return;
    }
    const Json report = std::move(KeptMatchesToSend.back());
    KeptMatchesToSend.pop_back();
    SendMatchResult(report, false, {*this, &PlayfabManager::SendNextKeptMatch});
}

bool PlayfabManager::CanKeepAnotherMatch()
{
    return KeptReports().size() < MostMatchesKept;
}

std::vector<PlayfabManager::PendingMatch> PlayfabManager::PendingMatches()
{
    std::vector<PendingMatch> matches;
    for (const Json& report : KeptReports()) {
        const Json& points = report["Points"];
        const bool counts = report["Result"].AsString() == DefenceFell && points.IsString();
        matches.push_back({report["MatchId"].AsString(), counts ? TryParseInt(points.AsString()).value_or(0) : 0});
    }
    return matches;
}

void PlayfabManager::SendMatchResult(const Json& report, bool offerRetry, Callback<> then)
{
    const std::string match = report["MatchId"].AsString();
    const bool win = report["Result"].AsString() == DefenceFell;
    const auto onReported = [this, match, win, then] {
        Forget(match);
        if (win) {
            PvP::MatchmakingManager::Instance().ClearCachedOpponents();
            LeaderboardsManager::Instance().RefreshPositionShortly(LeaderboardTypes::PvP);
        }
        then();
    };
    const auto onError = [this, report, match, offerRetry, then](const Services::BackendError& error) {
        Log::Warning("Failed to update match result: {}", error.ErrorMessage);
        // A report that the backend refused would be refused again; one that never reached it would leave the win
        // screen's points, and the defender's log, unwritten.
        if (error.IsRefusal()) {
            Forget(match);
        } else if (offerRetry) {
            ShowRetryPopup("Arena result error",
                           "An error occurred when trying to send the result of the fight, check your internet "
                           "connection and try again",
                           {*this, [this, report] { SendMatchResult(report, true); }});
        } else {
            // Of the kept reports that the player sent, the first to fail tells them.
            std::exchange(KeptMatchesFailed, {})();
        }
        then();
    };
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = "UpdatePvPMatchResult", .FunctionParameter = report},
                                               {*this, onReported}, {*this, onError});
}

void PlayfabManager::Forget(const std::string& match)
{
    std::vector<Json> kept = KeptReports();
    if (std::erase_if(kept, [&](const Json& report) { return report["MatchId"].AsString() == match; }) > 0) {
        WriteKeptReports(kept);
        PersistentGameState::Instance().TriggerSync();
    }
}

} // namespace Qel::PlayFab
