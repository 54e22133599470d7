// The report of an arena attack, from which the backend moves both scores and writes the defender's log.
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/backend/retry_popup.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/services.h"
#include <fmt/format.h>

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

} // namespace

void PlayfabManager::UpdateMatchResult(const std::string& defendingUserId, bool win, int points)
{
    const Attacker attacker = DescribeAttacker();
    // The result is as the defender sees it.
    const Json report = Json::Object({{"DefendingUserId", defendingUserId},
                                      {"Result", win ? "-1" : "1"},
                                      {"Points", std::to_string(points)},
                                      {"Name", PlayerProfile->DisplayName},
                                      {"Party", Join(attacker.Party, ",")},
                                      {"PartyPower", std::to_string(attacker.PartyPower)},
                                      {"AvatarUrl", PlayerProfile->SerializePlayerAvatar()},
                                      {"Tier", std::to_string(attacker.Tier)}});
    SendMatchResult(report, win);
    if (win) {
        GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ArenaWins, 1);
    }
}

void PlayfabManager::SendMatchResult(const Json& report, bool win)
{
    const auto onReported = [win] {
        if (win) {
            PvP::MatchmakingManager::Instance().ClearCachedOpponents();
            LeaderboardsManager::Instance().RefreshPositionShortly(LeaderboardTypes::PvP);
        }
    };
    const auto onError = [this, report, win](const Services::BackendError& error) {
        Log::Warning("Failed to update match result: {}", error.ErrorMessage);
        // A report that the backend refused would be refused again; one that never reached it would leave the win
        // screen's points, and the defender's log, unwritten.
        if (error.Error == Services::BackendErrorCode::ConnectionError ||
            error.Error == Services::BackendErrorCode::ServiceUnavailable) {
            ShowRetryPopup("Arena result error",
                           "An error occurred when trying to send the result of the fight, check your internet "
                           "connection and try again",
                           {*this, [this, report, win] { SendMatchResult(report, win); }});
        }
    };
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = "UpdatePvPMatchResult", .FunctionParameter = report},
                                               {*this, onReported}, {*this, onError});
}

} // namespace Qel::PlayFab
