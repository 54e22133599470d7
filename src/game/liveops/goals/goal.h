// One goal that the player is working on: its counter, its rolled target, its claim and its shortcut.
#pragma once

#include "foundation/format.h"
#include "foundation/signal.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Json;
}
namespace Qel::GameData {
struct GoalData;
}

namespace Qel::Goals {

class AggregatedGoalRewardData;

/// In progress, then completed, then claimed, with no way back: a completed goal ignores all progress. It always lives
/// in a shared_ptr, since screens use it after a claim or a daily roll has taken it off the manager's list.
class Goal : public std::enable_shared_from_this<Goal> {
public:
    /// Links the record and builds the rewards. Progress and target stay as they are.
    void SetData(std::shared_ptr<GameData::GoalData> data, const std::string& id);
    /// Once, for a new goal: its target, and the progress that it starts with.
    void RollGoalValue();

    void IncreaseProgress(int progressIncrease);
    void SetProgress(int progress);
    /// For goals that count distinct values. A date that leaves a gap starts a streak of days afresh.
    void AddProgressValue(const std::string& value);

    bool IsDaily() const;
    /// A target of 0 is completed from the start.
    bool IsCompleted() const;
    bool ShouldShowNotification() const { return IsCompleted() && !IsClaimed; }
    /// The progress to show, from 0 to GoalValue.
    int GetCurrentValue() const;
    /// The id that reports must name; empty when any will do.
    const std::string& GetConditionTarget() const;
    /// For the title and the description: the amount, and the name of the target.
    std::vector<FormatArg> GetValuesForText() const;

    /// Pays the rewards once, by mail if they do not fit. The caller sees to it that the goal is completed.
    void ClaimGoal();
    /// Has the notification dots worked out again, whatever the argument.
    void SetNew(bool isNew) const;

    bool HasShortcut() const;
    /// Takes the player to where the goal can be advanced. The goals screen closes itself first.
    void GoToShortcut() const;

    int CurrentValue = 0;
    int GoalValue = 0;
    bool IsClaimed = false;
    std::vector<std::string> CurrentValues;
    /// A hero or a building that the roll chose in place of the record's target.
    std::string RolledTarget;
    std::string Id;

    /// These two are null in a loaded goal until GoalsManager::Init.
    std::shared_ptr<GameData::GoalData> GoalData;
    std::shared_ptr<AggregatedGoalRewardData> AggregatedRewardData;
    /// After every change of progress, and after the claim.
    Signal<> OnGoalUpdated;

private:
    void AnnounceProgress();
};

/// Only what the table cannot give back is saved. The long names of older saves are read too.
void ReadJsonValue(const Json& json, Goal& goal);
Json WriteJsonValue(const Goal& goal);

} // namespace Qel::Goals
