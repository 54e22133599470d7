// Keeps the player's goals: the lifetime ones, those that unlock portraits and frames, and a set for each day.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json_fields.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"
#include "game/gamedata/enums/goal_type.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct GoalData;
}

namespace Qel::Goals {

class Goal;
using GameData::GoalConditionType;
using GameData::GoalType;

struct GoalsManagerSavedData {
    /// How often each goal was claimed. A predefined daily is entered with 0 when it is handed out.
    OrderedMap<std::string, int> GoalsCompleted;
    std::optional<DateTime> DailiesStartTime;
    /// In the order of creation. A claimed daily stays until the next roll; any other goal leaves with its claim.
    std::vector<std::shared_ptr<Goal>> ActiveGoals;
    QEL_JSON(GoalsCompleted, DailiesStartTime, ActiveGoals)
};

/// Features report progress here at any time. A report that no goal waits for, or one made before Init, is ignored.
class GoalsManager : public Owner, public KeepsTimes {
public:
    /// Beside the goal of completing them all.
    static constexpr int DailiesAmount = 4;

    static GoalsManager& Instance();

    /// Builds on whatever GoalsData the save has loaded.
    void Init();
    void CleanUp() { DailiesRefreshTimer.Dispose(); }

    /// For things that are counted. `targetId` names the hero, enemy, chapter or building, if there is one.
    void IterateGoalProgress(GoalConditionType goalType, int increase, std::string_view targetId = {});
    /// For a state of the game, which may also fall.
    void SetGoalProgress(GoalConditionType goalType, int progress, std::string_view targetId = {});
    void IterateDaysPlayed(const std::string& dateString);

    /// Replaces the daily set, and starts its day.
    void RefreshDailies();
    /// In seconds; 0 or less when a roll is due. The clock stands until the tutorial has explained the goals.
    double GetDailiesTimeLeft() const;
    /// The day of the dailies is the player's own: a clock moved shifts its start with the base's work.
    void ForEachTime(const EachKeptTime& each) override;

    /// Null when no such goal is active.
    std::shared_ptr<Goal> TryGetActiveGoal(std::string_view goalId) const;
    /// A new goal is one that waits to be claimed. These two leave the profile's goals out.
    bool HasNewGoals() const;
    bool HasNewGoals(bool& hasNewDaily, bool& hasNewLifetime) const;
    bool HasNewProfileUnlockables() const;
    bool HasAnyGoalClaimed() const;
    bool IsGoalCompleted(std::string_view goalId) const;
    /// True for an empty id, which stands for no requirement.
    bool IsGoalClaimed(std::string_view goalId) const;
    int GetClaimedLifetimeGoalCount() const;

    void ClaimGoalById(std::string_view goalId);
    /// Gives the tutorial a daily goal to claim.
    void ForceDailyGoalReadyToClaim();

    /// The goals call these.
    void OnGoalCompleted(const Goal& completedGoal);
    void OnGoalClaimed(const Goal& completedGoal);

    GoalsManagerSavedData GoalsData;

private:
    using Record = std::shared_ptr<GameData::GoalData>;

    void InitGoals();
    void CheckForInvalidGoals();
    /// Catches up with the goals that describe a state of the game.
    void CheckGoals();
    void CheckDailiesTimeLeft();
    void CreateNewGoal(const Record& data);
    /// Takes one record out of the pools; null when both are empty.
    Record RollDailyGoalData(std::vector<Record>& dailyPool, std::vector<Record>& predefinedPool);
    std::vector<std::shared_ptr<Goal>> GetGoalsOf(GoalConditionType condition) const;
    bool HasNewGoalOf(GoalType type) const;

    Subscription DailiesRefreshTimer;
};

} // namespace Qel::Goals

namespace Qel {
using Goals::GoalsManager;
}
