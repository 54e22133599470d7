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

/// The count of the player's reports, which no other report of this save shares, and a random part, which tells apart
/// the reports of a save that has started again from nothing. A clock set back, or set again to an earlier time of the
/// backend's, could repeat a time, and the backend would throw away the report that came with it.
std::string NewMatchId(Random& source)
{
    SaveData& save = SaveData::Instance();
    const int made = save.ReadDataAsInt(PlayfabManager::MatchCountSaveKey);
    const int number = made >= 0 && made < std::numeric_limits<int>::max() ? made + 1 : 1;
    save.WriteData(PlayfabManager::MatchCountSaveKey, number);
    return fmt::format("{}-{:016x}", number, source.NextBits());
}

/// The oldest beyond what the backend knows again go, with a warning.
void DropTheOldest(std::vector<Json>& reports)
{
    if (reports.size() > Services::ArenaReportsRemembered) {
        const std::size_t dropped = reports.size() - Services::ArenaReportsRemembered;
        Log::Warning("{} arena results kept in the save are dropped, the oldest, to keep the latest {}", dropped,
                     Services::ArenaReportsRemembered);
        reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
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
        DropTheOldest(reports);
        return reports;
    } catch (const JsonError& error) {
        Log::Warning("The arena results kept in the save cannot be read, and are dropped: {}", error.what());
        return {};
    }
}

void WriteKeptReports(std::vector<Json> reports)
{
    DropTheOldest(reports);
    SaveData& save = SaveData::Instance();
    if (reports.empty()) {
        save.DataString.erase(std::string(PlayfabManager::PendingMatchResultsSaveKey));
        return;
    }
    Json list = Json::Array();
    for (const Json& report : reports) {
        list.Append(report);
    }
    save.WriteData(PlayfabManager::PendingMatchResultsSaveKey, list.Write());
}

} // namespace

void PlayfabManager::UpdateMatchResult(const std::string& defendingUserId, bool win, int points)
{
    const Attacker attacker = DescribeAttacker();
    // The result is as the defender sees it.
    const Json report = Json::Object({{"DefendingUserId", defendingUserId},
                                      {"Result", win ? DefenceFell : DefenceHeld},
                                      {"Points", std::to_string(points)},
                                      {"Name", PlayerProfile->DisplayName},
                                      {"Party", Join(attacker.Party, ",")},
                                      {"PartyPower", std::to_string(attacker.PartyPower)},
                                      {"AvatarUrl", PlayerProfile->SerializePlayerAvatar()},
                                      {"Tier", std::to_string(attacker.Tier)},
                                      {"MatchId", NewMatchId(CallIds)}});
    std::vector<Json> kept = KeptReports();
    kept.push_back(report);
    WriteKeptReports(std::move(kept));
    // The report leaves once the save that keeps it is stored: one that failed before then would be lost to a kill.
    PersistentGameState::Instance().SyncThen({*this, [this, report] { SendMatchResult(report, true); }});
    if (win) {
        GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ArenaWins, 1);
    }
}

void PlayfabManager::SendPendingMatchResults()
{
    const std::vector<Json> reports = KeptReports();
    // What could not be kept is gone from the save too, and warned of once.
    WriteKeptReports(reports);
    for (const Json& report : reports) {
        SendMatchResult(report, false);
    }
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

void PlayfabManager::SendMatchResult(const Json& report, bool offerRetry)
{
    const std::string match = report["MatchId"].AsString();
    const bool win = report["Result"].AsString() == DefenceFell;
    const auto onReported = [this, match, win] {
        Forget(match);
        if (win) {
            PvP::MatchmakingManager::Instance().ClearCachedOpponents();
            LeaderboardsManager::Instance().RefreshPositionShortly(LeaderboardTypes::PvP);
        }
    };
    const auto onError = [this, report, match, offerRetry](const Services::BackendError& error) {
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
        }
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
