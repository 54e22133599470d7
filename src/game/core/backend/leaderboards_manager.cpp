/*
 * Carries scores to the backend and brings positions and top lists back, with the save as the
 * memory between runs. An ordinary score is written to the save, then submitted; its answer
 * settles it, drops it or leaves it for another try, and a success also sends whatever else is
 * still kept. Positions arrive by two requests, one for the player's own entry and one for the top
 * list, and both replies end in UpdateCurrentPlayerPosition, which reconciles the two caches. The
 * best position reached goes into the save on the way. Replies are announced on the bus only after
 * the caches hold them.
 */
#include "game/core/backend/leaderboards_manager.h"

#include "foundation/bus.h"
#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Qel::PlayFab {
namespace {

using Board = LeaderboardTypes;
using Services::Leaderboard;
using Services::PlayerLeaderboardEntry;

// How long the backend is given to rank a score that it has just taken; asked sooner, it might
// still answer with the old place.
constexpr double RankingDelay = 1;

// The callback belongs to the app and not to the manager, so CancelCallbacks in ResetLeaderboards
// does not silence it. The prefix is captured by value, as the answer comes after this call has
// returned.
Services::OnBackendError LogAs(std::string prefix)
{
    return {AppOwner(),
            [prefix](const Services::BackendError& error) { DebugLogger::Log(prefix + error.ErrorMessage); }};
}

} // namespace

LeaderboardsManager& LeaderboardsManager::Instance()
{
    return Singleton<LeaderboardsManager>();
}

LeaderboardsManager::LeaderboardsManager()
    : TopRanksSaveKeys{{Board::Dungeon, "top_dung"}, {Board::PvP, "top_pvp"}, {Board::DungeonAllTime, "top_dung_all"}},
      StatisticIds{{Board::Dungeon, "Dungeon"}, {Board::PvP, "PvP"}, {Board::DungeonAllTime, "DungeonAllTime"}},
      ScoraValueLocalizationKeys{{Board::Dungeon, "leaderboard.dungeon_rooms"},
                                 {Board::PvP, "pvp.score"},
                                 {Board::DungeonAllTime, "leaderboard.dungeon_rooms"}}
{
    EmptyCaches();
}

void LeaderboardsManager::Init()
{
    for (const Board board : {Board::Dungeon, Board::PvP, Board::DungeonAllTime}) {
        RefreshPositionInLeaderboard(board);
    }
    for (const Board board : {Board::DungeonAllTime, Board::Dungeon, Board::PvP}) {
        RefreshLeaderboard(board);
    }
    // Picks up scores that an earlier run kept but never saw accepted.
    SendPendingScores();
}

void LeaderboardsManager::SubmitScore(Board leaderboardType, int score, bool refreshLeaderboardPositions,
                                      bool forceUpdate)
{
    // Kept before it leaves, and in the save beside what earned it: a game that ends while the submit is on its way
    // sends it at its next start, where it would otherwise lag on the board until a better score came, which may be
    // never. One that the backend turns down would be turned down again at every start, and is dropped.
    if (forceUpdate) {
        // A kept 40 would otherwise be sent again after a forced 0, and undo it.
        ForgetPendingScore(leaderboardType);
    } else {
        KeepPendingScore(leaderboardType, score);
        // One entry goes in for one submit, so two submits for the same board leave two, and the
        // board counts as busy until both are answered.
        SubmitsUnderWay.push_back(leaderboardType);
    }
    const auto answered = [=, this] {
        // Takes out a single entry, leaving those of other submits for the board. A forced submit
        // put none in, and must not take another's.
        if (const auto mine = std::ranges::find(SubmitsUnderWay, leaderboardType);
            !forceUpdate && mine != SubmitsUnderWay.end()) {
            SubmitsUnderWay.erase(mine);
        }
    };
    // The order matters. The board must be off the list before SendPendingScores, or a better
    // score kept for it would be passed over; and the score must be settled by then, or it would
    // be submitted again after its own success, without end.
    const auto onSubmitted = [=, this] {
        answered();
        if (!forceUpdate) {
            SettlePendingScore(leaderboardType, score);
        }
        if (refreshLeaderboardPositions) {
            RefreshPositionShortly(leaderboardType);
        }
        SendPendingScores();
    };
    // Nothing is sent again from here: without a connection, one failure would at once set off the
    // next submit.
    const auto onError = [=, this](const Services::BackendError& error) {
        answered();
        DebugLogger::Log("SubmitScore error: " + error.ErrorMessage);
        if (error.IsRefusal()) {
            DropRefusedScore(leaderboardType, score, error);
        } else if (!forceUpdate) {
            PersistentGameState::Instance().TriggerSync();
        }
    };
    const Json parameter =
        Json::Object({{"statistic", StatisticIds[leaderboardType]}, {"value", score}, {"forceUpdate", forceUpdate}});
    // Both callbacks belong to the manager, so that a reset can cancel them before an old answer
    // touches the save or the list of submits.
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = "UpdateLeaderboardStatistics",
                                                .FunctionParameter = parameter,
                                                .GeneratePlayStreamEvent = true},
                                               {*this, onSubmitted}, {*this, onError});
}

void LeaderboardsManager::SendPendingScores()
{
    // The loop walks a copy read from the save, so what SubmitScore writes there does not disturb
    // it. A kept name that matches no board's statistic is not sent.
    for (const auto& [statistic, score] : ReadPendingScores()) {
        for (const auto& [board, id] : StatisticIds) {
            if (id == statistic && std::ranges::find(SubmitsUnderWay, board) == SubmitsUnderWay.end()) {
                SubmitScore(board, score, /*refreshLeaderboardPositions*/ true, /*forceUpdate*/ false);
            }
        }
    }
}

void LeaderboardsManager::ForgetPendingScore(Board leaderboardType)
{
    OrderedMap<std::string, int> pending = ReadPendingScores();
    if (pending.erase(StatisticIds[leaderboardType]) > 0) {
        WritePendingScores(pending);
    }
}

void LeaderboardsManager::KeepPendingScore(Board leaderboardType, int score)
{
    OrderedMap<std::string, int> pending = ReadPendingScores();
    const std::string& statistic = StatisticIds[leaderboardType];
    // The better score wins: with 40 kept, a new 25 changes nothing here, though SubmitScore still
    // sends it.
    if (const int* kept = pending.Find(statistic); kept && *kept >= score) {
        return;
    }
    pending.Set(statistic, score);
    WritePendingScores(pending);
}

void LeaderboardsManager::DropRefusedScore(Board leaderboardType, int score, const Services::BackendError& error)
{
    const OrderedMap<std::string, int> pending = ReadPendingScores();
    // Only the very score that was refused goes. If 30 is refused while a later 45 is kept, the 45
    // has had no answer yet and stays.
    if (const int* kept = pending.Find(StatisticIds[leaderboardType]); kept && *kept == score) {
        Log::Warning("The score {} kept for the board \"{}\" is dropped, as the backend refused it: {}", score,
                     StatisticIds[leaderboardType], error.ErrorMessage);
        ForgetPendingScore(leaderboardType);
        PersistentGameState::Instance().TriggerSync();
    }
}

void LeaderboardsManager::SettlePendingScore(Board leaderboardType, int score)
{
    const OrderedMap<std::string, int> pending = ReadPendingScores();
    // The backend now holds at least `score`, so anything kept up to it has been served: once 40
    // is taken, a kept 40 goes, but a kept 55 stays for the next send.
    if (const int* kept = pending.Find(StatisticIds[leaderboardType]); kept && *kept <= score) {
        ForgetPendingScore(leaderboardType);
    }
}

OrderedMap<std::string, int> LeaderboardsManager::ReadPendingScores() const
{
    // Reading does not repair the save: text that cannot be used stays there until the next write
    // replaces it.
    const std::string kept = SaveData::Instance().ReadDataAsString(PendingScoresSaveKey);
    if (kept.empty()) {
        return {};
    }
    Json scores;
    try {
        scores = Json::Parse(kept);
    } catch (const JsonError& error) {
        Log::Warning("The scores kept in the save cannot be read, and are dropped: {}", error.what());
        return {};
    }
    if (!scores.IsObject()) {
        Log::Warning("The scores kept in the save are not a list of boards, and are dropped");
        return {};
    }
    // The save is the player's own, and may be damaged or edited: a score that no board holds goes, the rest stay.
    OrderedMap<std::string, int> pending;
    for (const JsonMember& score : scores.Members()) {
        const Json& value = score.Value;
        // The type is tested before the value is read, and the range before the cast, since
        // casting a double that does not fit an int is undefined. So 12 is kept, while -3, 12.5
        // and 3000000000 are dropped.
        if (value.IsNumber() && value.AsDouble() >= 0 && value.AsDouble() <= std::numeric_limits<int>::max() &&
            value.AsDouble() == std::floor(value.AsDouble())) {
            pending.Set(score.Name, static_cast<int>(value.AsDouble()));
        } else {
            Log::Warning("The score {} kept for the board \"{}\" is out of the board's range, and is dropped",
                         value.Write(), score.Name);
        }
    }
    return pending;
}

void LeaderboardsManager::WritePendingScores(const OrderedMap<std::string, int>& scores)
{
    SaveData& save = SaveData::Instance();
    // With no score left the key itself goes, which ReadPendingScores takes as nothing kept.
    if (scores.empty()) {
        save.DataString.erase(std::string(PendingScoresSaveKey));
    } else {
        save.WriteData(PendingScoresSaveKey, WriteJson(scores));
    }
}

void LeaderboardsManager::RefreshPositionInLeaderboard(Board leaderboardType)
{
    const bool isInitial = GetPosition(leaderboardType) == NeverRanked;
    const auto onEntries = [=, this](const Leaderboard& entries) {
        if (!entries.empty()) {
            OnOwnEntry(leaderboardType, entries.front(), isInitial);
        }
    };
    // A single row around the player is the player's own, which is why the reply's front entry is
    // enough.
    Services::Get().Backend.GetLeaderboardAroundPlayer(
        {.PlayFabId = "", .StatisticName = StatisticIds[leaderboardType], .MaxResultsCount = 1}, {*this, onEntries},
        LogAs("GetLeaderboardAroundPlayer error:"));
}

void LeaderboardsManager::RefreshPositionShortly(Board leaderboardType)
{
    Timer::After(*this, RankingDelay, [=, this] { RefreshPositionInLeaderboard(leaderboardType); });
}

void LeaderboardsManager::RefreshLeaderboard(Board leaderboardType)
{
    const auto onEntries = [=, this](const Leaderboard& entries) {
        // The list must be in the cache first, as the next call looks the player up in it, and
        // listeners may read both caches.
        CachedLeaderboards[leaderboardType] = entries;
        UpdateCurrentPlayerPosition(leaderboardType);
        Bus::Publish(Events::LeaderboardUpdated{leaderboardType});
    };
    Services::Get().Backend.GetLeaderboard({.StatisticName = StatisticIds[leaderboardType],
                                            .StartPosition = 0,
                                            .MaxResultsCount = MaxPlayersDisplayed,
                                            .ProfileConstraints = ShownProfile},
                                           {*this, onEntries}, LogAs("UpdateLeaderboard error:"));
}

void LeaderboardsManager::ResetLeaderboards()
{
    // A reply that is still on its way would write the old game's best position into the new save.
    CancelCallbacks();
    // Cancelled answers can no longer take their entries out; left in, they would mark their
    // boards as busy, and SendPendingScores would go on skipping them.
    SubmitsUnderWay.clear();
    for (const Board board : {Board::Dungeon, Board::DungeonAllTime, Board::PvP}) {
        SubmitScore(board, 0, /*refreshLeaderboardPositions=*/false, /*forceUpdate=*/true);
    }
    EmptyCaches();
}

int LeaderboardsManager::GetScore(Board leaderboard) const
{
    return CachedCurrentPlayer[leaderboard].StatValue;
}

int LeaderboardsManager::GetPosition(Board leaderboard) const
{
    return CachedCurrentPlayer[leaderboard].Position;
}

int LeaderboardsManager::GetScore(Board leaderboard, int position) const
{
    const Leaderboard& top = CachedLeaderboards[leaderboard];
    // The signed comparison comes before the cast, so -1 gives 0 instead of turning into a huge
    // index.
    return position >= 0 && position < std::ssize(top) ? top[static_cast<std::size_t>(position)].StatValue : 0;
}

int LeaderboardsManager::GetTopPosition(Board leaderboard) const
{
    // Read from the save and not from the caches, so EmptyCaches does not touch it.
    return SaveData::Instance().ReadDataAsInt(TopRanksSaveKeys[leaderboard], NeverRanked);
}

void LeaderboardsManager::OnOwnEntry(Board leaderboardType, const PlayerLeaderboardEntry& entry, bool isInitial)
{
    CachedCurrentPlayer[leaderboardType] = entry;
    SetCurrentPlayerPosition(leaderboardType, entry.Position, entry.StatValue);
    UpdateCurrentPlayerPosition(leaderboardType);
    Bus::Publish(Events::LeaderboardPlayerPositionUpdated{leaderboardType});
    // With 50 places shown, position 49 is the last on the list and 50 the first off it.
    // RefreshLeaderboard does not ask for the own entry in turn, so the two requests cannot chase
    // each other.
    if (entry.Position < MaxPlayersDisplayed && !isInitial) {
        RefreshLeaderboard(leaderboardType);
    }
}

/// The own entry takes its position from the top list, so that the two never disagree on screen.
void LeaderboardsManager::UpdateCurrentPlayerPosition(Board leaderboardType)
{
    if (GetPosition(leaderboardType) >= MaxPlayersDisplayed) {
        return;
    }
    const Leaderboard& top = CachedLeaderboards[leaderboardType];
    const std::string& ownId = PlayfabManager::Instance().PlayerProfile->PlayfabId;
    // A player who is not found in the list keeps the position fetched with the own entry.
    if (const auto own = std::ranges::find(top, ownId, &PlayerLeaderboardEntry::PlayFabId); own != top.end()) {
        SetCurrentPlayerPosition(leaderboardType, own->Position, own->StatValue);
    }
}

void LeaderboardsManager::SetCurrentPlayerPosition(Board leaderboardType, int newPosition, int score)
{
    // Only the position is cached here; `score` merely decides whether the place counts as
    // reached.
    CachedCurrentPlayer[leaderboardType].Position = newPosition;
    // A player without a score is answered with a place too, but has not reached it.
    if (score == 0) {
        return;
    }
    // Lower is better: with a best of 7, a new 3 is written and a 9 is not. NeverRanked needs its
    // own test, because no position is below -1.
    if (const int best = GetTopPosition(leaderboardType); best == NeverRanked || newPosition < best) {
        SaveData::Instance().WriteData(TopRanksSaveKeys[leaderboardType], newPosition);
    }
}

void LeaderboardsManager::EmptyCaches()
{
    // Goes by the enum itself, so a new board gets its empty entries here; the constructor's
    // tables and the lists in Init and ResetLeaderboards name their boards by hand and need it
    // added.
    for (const Board board : EnumValues<Board>()) {
        CachedCurrentPlayer.Set(board, {});
        CachedLeaderboards.Set(board, {});
    }
}

} // namespace Qel::PlayFab
