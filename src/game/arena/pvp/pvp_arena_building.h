// The arena, which holds the attacking party and the player's season: the rank tier reached, the battles of the
// current refill period, the cooldown between two attacks, and the season-end reward still to be mailed.
//
// The score itself is the player's arena statistic on the leaderboard, which the backend raises; the building turns
// it into tiers, pays a tier's reward when the player ranks up, and starts a new season when the live event's seed
// changes.
#pragma once

#include "foundation/date_time.h"
#include "game/base/buildings/base_building.h"
#include "game/core/audio/loop_types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Missions {
class AggregatedMissionRewardsData;
class Chapter;
} // namespace Qel::Missions
namespace Qel::Events {
struct LeaderboardPlayerPositionUpdated;
}
namespace Qel::PvP {
class AttackingPvPParty;
class DefensivePvPParty;
class PvPPlayer;
} // namespace Qel::PvP

namespace Qel::Base {

class PvPArenaBuilding : public BaseBuilding {
public:
    /// Rank-ups in a season: tiers 0 to 3 can be passed.
    static constexpr int MaxRankCount = 4;
    /// Positions below this one (from 0) are the top of the board.
    static constexpr int TopPlayerPosition = 50;
    static constexpr std::string_view TopRankKey = "WasTopRank";
    /// Read-only, also read at a season's end: {"Seed", "Score"}, the player's score as the last season that they
    /// scored in ended.
    static constexpr std::string_view SeasonEndKey = "PvPSeasonEnded";
    static constexpr std::string_view ArenaChapterKey = "Arena";
    /// In seconds.
    static constexpr double TickTime = 1;

    PvPArenaBuilding();
    ~PvPArenaBuilding() override;

    BuildingType GetBuildingType() const override { return BuildingType::Arena; }
    AmbientType GetAmbientType() const override { return AmbientType::GeneralBuilding; }
    void Destroy(bool forUpgrade) override;
    void ForEachTime(const EachKeptTime& each) override;

    // Ranks
    /// The tier, or 5 for a player at the top of the board who has passed every tier.
    int GetRank() const;
    /// The same of any tier.
    static int RankOfTier(int tier);
    /// The tier that the score has reached: RankUpCount, or more while the rank-ups that it has earned wait to be
    /// claimed, as they do when points came while the arena was closed. The arena shows this one, so that a score far
    /// past a tier never reads as points in it.
    int GetEarnedTier() const;
    /// The rank of GetEarnedTier: the one that every screen names as the player's. GetRank stays the rank that is
    /// reported and paid for, which moves with the rank-ups claimed.
    int GetEarnedRank() const { return RankOfTier(GetEarnedTier()); }
    bool IsMaxRank() const { return RankUpCount > MaxRankCount - 1; }
    /// The localisation key of GetRank's title.
    std::string GetCurrentRankTitle() const;
    static std::string GetRankTitle(int rank);
    /// Points to pass that tier; 0 for any other.
    static int GetPointRequirementStatic(int tier);
    int GetPointRequirement(int tier) const { return GetPointRequirementStatic(tier); }
    /// The points inside `rank`'s tier, never below 0.
    static int ConvertFromTruePointsToRankPoints(int truePoints, int rank);
    int GetCurrentPoints() const;
    bool CanRankUp() const;
    /// The tier of anybody's score: 0 to 3, 4 past them all, 5 at or above the 50th best score.
    static int GetRankTierFromPoints(int truePoints);
    /// Null for a tier without a reward.
    std::shared_ptr<Missions::AggregatedMissionRewardsData> GetTierReward(int tier) const;
    std::shared_ptr<Missions::AggregatedMissionRewardsData> GetSeasonEndReward(int rank) const;
    static std::shared_ptr<Missions::Chapter> GetArenaChapter();

    // Battles
    /// In seconds; 0 or less once the refill period is over.
    double GetRefreshRemainingTime() const;
    /// In seconds; 0 or less when an attack may start.
    double GetTimeUntilNextBattle() const;
    /// Ends the cooldown; `speedUpType` is "ad", "gems", or empty for the season's start.
    void EndBattleWaitTime(const std::string& speedUpType);
    bool CanStartBattle() const { return BattlesCount >= 1 && GetTimeUntilNextBattle() <= 0; }

    /// Pays the current tier's reward, by mail when it does not fit, and passes the tier.
    void RankUp();
    /// Once, at the end of loading: waits for the player's arena position and then checks the season.
    void CheckPvPExpiredAfterScoreUpdate();
    /// Starts a new season when the live event's seed is no longer the one that the building was set up for.
    void CheckPvPExpired();

    /// Uses a battle and starts the fight, or opens the party's editor when the party cannot fight. While the save
    /// keeps as many reports waiting for the backend as it may, it asks to send those instead: a fight whose result
    /// could not be kept would be lost.
    void StartPvPFight(std::shared_ptr<PvP::PvPPlayer> opponent);
    /// Back in the base after a fight: passes the tiers that the fight's points reached, saves, and opens the arena.
    void OnReturnedFromFight();
    void LogPvPStartAnalytics() const;
    void LogPvPAnalytics(bool victory, const PvP::PvPPlayer& opponent, bool timerEnded, bool autoWin);

    /// The save store's.
    std::shared_ptr<PvP::DefensivePvPParty> GetDefensiveParty() const;

    const std::shared_ptr<PvP::AttackingPvPParty> AttackingParty;
    int BattlesCount = 0;
    /// The score that the client last took into account; a higher one came from successful defences.
    int LastReportedPoints = 0;
    /// Seconds of a refill period, and of the cooldown.
    int RefreshTime = 0;
    int NextBattleTime = 0;
    int LastPvPSeed = 0;
    /// The rank whose season-end reward waits to be mailed; 0 for none.
    int LastSeasonRewardTier = 0;
    /// Tiers passed this season, 0 to 4.
    int RankUpCount = 0;
    DateTime LastRefreshTime;
    DateTime LastBattleTime;
    DateTime LastTimeDefenseLogChecked;
    /// The backend's word at the last season change.
    bool WasTopRanked = false;
    /// Arena fights finished since the game started.
    int sessionCombatCount = 0;

private:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;

    void AskToSendTheResultsWaiting();
    void ArenaStart();
    void OnTick();
    void Refresh(bool calculateRefreshTime);
    void ReportTier() const;
    void OnEventDataUpdated();
    void OnLeaderboardPositionUpdated(const Events::LeaderboardPlayerPositionUpdated& eventData);
    void WaitForPosition();
    void OnSeasonEndRead(const OrderedMap<std::string, std::string>& records);
    /// A season that has ended, and what the backend kept of it.
    struct EndedSeason {
        int Seed = 0;
        /// Its last score, which pays the rank-ups that it earned and that were not claimed.
        std::optional<int> Score;
        /// Whether the player ended it at the top of the board; unknown where the backend kept the top place apart
        /// from the season ("WasTopRank" alone).
        std::optional<bool> Top;
    };
    /// The season that the building was set up for, and after it those that ended while the game was away, in order,
    /// from the backend's record of the seasons' ends (`record`).
    std::vector<EndedSeason> SeasonsToPay(const std::string* record) const;
    /// Pays the season's end and starts the next of those that ended, or the current season when there is none.
    void StartNewPvP(const EndedSeason& season, std::optional<int> nextSeed);
    /// Passes the tier and pays its reward, by mail when asked or when it does not fit.
    void PassTier(bool byMail);
    void ClaimLastSeasonReward(const std::string& rankTitle);

    OrderedMap<int, std::shared_ptr<Missions::AggregatedMissionRewardsData>> TierRewards;
    OrderedMap<int, std::shared_ptr<Missions::AggregatedMissionRewardsData>> FinalRewards;
    Subscription RefreshListener;
    Subscription EventRefreshListener;
    Subscription PlayerPvPPositionUpdated;
};

} // namespace Qel::Base
