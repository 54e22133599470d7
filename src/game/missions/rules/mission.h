// One mission as the player knows it: whether it is open, its best result, and the attempt under way.
//
// Only the state is saved. Missions are made and linked by the MissionManager, and always live in a shared_ptr.
#pragma once

#include "foundation/observable.h"
#include "foundation/ordered_map.h"
#include "game/missions/enemy_wave_data.h"
#include "game/missions/rules/prerequisites.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qel::Combat {
class BaseEnemy;
}
namespace Qel::GameData {
class MissionData;
}

namespace Qel::Missions {

class AggregatedMissionRewardsData;
class Chapter;
struct ConcreteMissionData;

class Mission : public IPrerequisite, public Owner, public std::enable_shared_from_this<Mission> {
public:
    /// Saved as its number, which from Failed on is also the star count.
    enum class State { Locked = -2, Unlocked, Failed, Completed1Star, Completed2Stars, Completed3Stars };

    static constexpr int MaxStars = 3;
    /// Followed by the mission's id, the key of its state among the save's numbers.
    static constexpr std::string_view StateKeyPrefix = "mission_state_";

    explicit Mission(std::shared_ptr<GameData::MissionData> data);

    const std::string& GetId() const;
    std::string MissionStateKey() const { return std::string(StateKeyPrefix) + GetId(); }
    /// Null for a mission that no chapter lists.
    std::shared_ptr<Chapter> GetMissionChapter() const { return MissionChapter.lock(); }
    /// The address of the backdrop: the mission's own, or else its chapter's.
    std::string GetCombatBackgroundPrefab() const;

    State GetState() const { return CurrentState.Get(); }
    int GetStarCount() const { return std::max(static_cast<int>(GetState()), 0); }
    bool IsUnlocked() const { return GetState() != State::Locked; }
    bool IsCompleted() const override { return GetState() > State::Failed; }
    bool IsFailed() const { return GetState() == State::Failed; }
    bool IsInProgress() const { return CurrentAttempt != nullptr; }
    bool IsFinalMissionInChapter() const;

    bool IsStartResourcesConditionMet() const;
    bool IsAutoWinMainConditionMet() const { return GetState() == State::Completed3Stars; }
    bool IsAutoWinResourcesConditionMet() const;

    /// Pays food for a real fight, or gems for an auto-win. A refusal throws std::logic_error and costs nothing.
    void Start(bool isRealFight, bool prepare);
    /// Draws the enemies and the rewards.
    void PrepareCurrentAttemptData();
    /// Drops the attempt, without a refund.
    void Cancel();

    /// Ends the attempt; 0 stars is a loss. Rewards that do not fit the storage go by mail, and a worse result never
    /// lowers the state. Throws std::logic_error without an attempt, which only a Loot mission can do without.
    void Complete(int starCount, bool isSkipping);
    void AutoWin(int starCount) { Complete(starCount, true); }
    void SetMissionResult(int starCount) { MissionResult = starCount; }
    /// Completes the manager's current mission with the result that the fight left here.
    void CompleteWithMissionResult();

    void SetFailed() { StateInner(State::Failed); }
    void SetLocked() { StateInner(State::Locked); }
    /// Gives three stars and nothing else. Returns the predecessors and prerequisites.
    std::vector<std::shared_ptr<Mission>> MarkAsCompleted();
    /// Locks the mission, whatever its state, unless one predecessor and every prerequisite are completed.
    void RefreshUnlockStatus();

    /// Builds the reward lines anew, for when what the player owns has changed.
    void RefreshRewards();
    /// Changes the record too, but not EnemyPower. A negative `maxLevel` is no limit.
    void ChangeAddedEnemyLevel(int addedEnemyLevel, int maxLevel);

    // The wiring, in the order in which it is done.
    /// Completing `target` opens this mission.
    void LinkTo(const std::shared_ptr<Mission>& target);
    void AddPrerequisite(const std::shared_ptr<Mission>& target);
    const MissionPrerequisitesChecker& GetPrerequisites() const { return prerequisiteMissionsChecker; }
    /// From here on the mission follows the states of those that it depends on.
    void SetupLinks();
    /// An event's mission gets its saved state only here.
    void SetChapter(const std::shared_ptr<Chapter>& chapter);

    const std::shared_ptr<GameData::MissionData> Data;
    /// One enemy for each distinct entry of any group that a wave may draw, in the order of first appearance.
    std::vector<std::pair<EnemyWaveData, std::shared_ptr<Combat::BaseEnemy>>> UniqueEnemies;
    /// The sum over the waves of the average power of their groups.
    int EnemyPower = 0;
    /// For watching only. Subscribers run before the state is saved and MissionStateUpdated is published.
    Observable<State> CurrentState{State::Locked};
    /// Null unless the mission is in progress.
    std::shared_ptr<ConcreteMissionData> CurrentAttempt;
    std::shared_ptr<AggregatedMissionRewardsData> AggregatedRewardData;

    // What the fight and its win screen leave behind.
    /// Stars; 0 for a loss.
    int MissionResult = 0;
    /// Earned by watching an advert.
    bool ExtraReward = false;
    /// The party was revived.
    bool RecoveryUsed = false;
    bool RanAway = false;
    int WavesCleared = 0;

private:
    /// What a completion gave, by the name under which analytics knows it.
    using Earned = OrderedMap<std::string, int>;

    void StateInner(State state);
    bool IsPersisted() const;
    void SaveState() const;
    void LoadState();
    /// False for the mission itself, which it cannot depend on.
    bool AddToAssociatedMissionsList(const std::shared_ptr<Mission>& target);

    void PrepareDerivativeData();
    void SetupUniqueEnemiesList();
    int CalculateEnemyPower() const;
    Combat::BaseEnemy* FindUniqueEnemy(const EnemyWaveData& entry) const;

    void StartFight() const;
    void StartAutoWin() const;
    void ReportWin(int starCount) const;
    Earned GrantRewards(const ConcreteMissionData& attempt, int starCount, bool isSkipping);
    void ReportChapterProgress(bool wasCompleted);
    void LogMissionStartAnalytics(bool isRealFight) const;
    void LogMissionCompleteAnalytics(Earned earned, const ConcreteMissionData& attempt, int starCount) const;

    std::vector<std::weak_ptr<Mission>> Predecessors;
    MissionPrerequisitesChecker prerequisiteMissionsChecker;
    /// Every predecessor and prerequisite, once.
    std::vector<std::weak_ptr<Mission>> associatedMissions;
    std::weak_ptr<Chapter> MissionChapter;
};

/// By mission id.
using MissionMap = OrderedMap<std::string, std::shared_ptr<Mission>>;

} // namespace Qel::Missions
