/*
 * Owns the list of active goals and the claim counts, and passes game events on to the goals that
 * they concern. Init links loaded goals to their records, adds the lifetime goals that are due and
 * starts a timer that replaces the daily goals once their day is over. Progress reported here goes
 * to the goals, which call back through OnGoalCompleted and OnGoalClaimed; these in turn advance
 * the goals that count other goals and record the claims. GoalsCompleted is shared by several
 * rules: it keeps claimed lifetime goals from returning, marks predefined dailies as used and
 * feeds the growing resource targets.
 */
#include "game/liveops/goals/goals_manager.h"

#include "foundation/bus.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>

namespace Qel::Goals {
namespace {

constexpr double SecondsPerDay = 24 * 60 * 60;

// A goal without a target accepts every id. One with a target accepts only that id.
bool IsAbout(const Goal& goal, std::string_view targetId)
{
    const std::string& target = goal.GetConditionTarget();
    return target.empty() || target == targetId;
}

bool AreSameBuildingType(std::string_view firstId, std::string_view secondId)
{
    const auto& buildings = GameData::Tables().BuildingData.Data;
    const auto first = buildings.GetOr(firstId);
    const auto second = buildings.GetOr(secondId);
    // An id without a record matches nothing, not even itself.
    return first && second && first->Type == second->Type;
}

} // namespace

GoalsManager& GoalsManager::Instance()
{
    return Singleton<GoalsManager>();
}

void GoalsManager::Init()
{
    CleanUp();
    InitGoals();
    // Has to follow InitGoals, which links the records. Before that, loaded goals have none and
    // would all be dropped.
    CheckForInvalidGoals();
    IterateDaysPlayed(PlayfabManager::Instance().ServerTime.ToShortDateString());
    DailiesRefreshTimer = Timer::Every(*this, 1, &GoalsManager::CheckDailiesTimeLeft, TimeMode::Unscaled);
    // The direct call rolls dailies that are due without relying on the timer's first tick. It
    // comes before CheckGoals so that new dailies are caught up as well.
    CheckDailiesTimeLeft();
    Bus::Publish(Events::UpdateGoalsNotification{});
    CheckGoals();
}

void GoalsManager::InitGoals()
{
    // TryGetActiveGoal uses the entries without a null check, so this must come before the loop.
    std::erase(GoalsData.ActiveGoals, nullptr);
    for (const auto& [id, data] : GameData::Tables().GoalData.Data) {
        if (const auto loadedGoal = TryGetActiveGoal(id)) {
            loadedGoal->SetData(data, id);
        } else if (data->IsLifetime() && !GoalsData.GoalsCompleted.contains(id)) {
            // A lifetime goal is created only while its id has no entry in GoalsCompleted, so a
            // claimed one does not come back on the next start.
            CreateNewGoal(data);
        }
    }
}

void GoalsManager::CheckForInvalidGoals()
{
    // What is still without a record here has an id that the table no longer lists.
    std::erase_if(GoalsData.ActiveGoals, [](const auto& goal) { return !goal->GoalData; });
}

void GoalsManager::CreateNewGoal(const Record& data)
{
    const auto goal = std::make_shared<Goal>();
    if (!data->IsLifetime()) {
        goal->SetNew(false);
    }
    // The record must be linked before RollGoalValue, which reads its condition and its range.
    goal->SetData(data, data->Id);
    GoalsData.ActiveGoals.push_back(goal);
    goal->RollGoalValue();
}

double GoalsManager::GetDailiesTimeLeft() const
{
    // Dailies that have never been rolled count as overdue, so the next check rolls the first set.
    if (!GoalsData.DailiesStartTime) {
        return 0;
    }
    if (!Onboarding::TutorialManager::Instance().IsChapterCompleted("Goals")) {
        // Until this tutorial chapter is completed, the time left stands still at 86399 seconds,
        // so the set already rolled is not replaced.
        return SecondsPerDay - 1;
    }
    const DateTime now = PlayfabManager::Instance().ServerTime;
    return TimeLeft(*GoalsData.DailiesStartTime, TimeSpan::FromSeconds(SecondsPerDay), now).TotalSeconds();
}

void GoalsManager::ForEachTime(const EachKeptTime& each)
{
    if (GoalsData.DailiesStartTime) {
        each(*GoalsData.DailiesStartTime, KeptTime::HasBeen);
    }
}

void GoalsManager::CheckDailiesTimeLeft()
{
    if (GetDailiesTimeLeft() <= 0) {
        RefreshDailies();
    }
}

void GoalsManager::RefreshDailies()
{
    // The new day runs from this moment and not from a fixed hour.
    GoalsData.DailiesStartTime = PlayfabManager::Instance().ServerTime;
    // Takes all dailies off the list, also those that are completed but not claimed.
    std::erase_if(GoalsData.ActiveGoals, [](const auto& goal) { return goal->IsDaily(); });

    Record completeAll;
    std::vector<Record> dailyPool;
    std::vector<Record> predefinedPool;
    for (const auto& [id, data] : GameData::Tables().GoalData.Data) {
        if (data->IsLifetime() || !data->CanBeStarted()) {
            continue;
        }
        if (data->ConditionType == GoalConditionType::CompleteAll) {
            completeAll = data;
        } else if (data->Type == GoalType::Daily) {
            dailyPool.push_back(data);
        } else if (!GoalsData.GoalsCompleted.contains(id)) {
            predefinedPool.push_back(data);
        }
    }

    if (completeAll) {
        // Created apart from the loop below, so it does not use up one of the DailiesAmount
        // places.
        CreateNewGoal(completeAll);
    }
    for (int count = 0; count < DailiesAmount; ++count) {
        // Null once both pools are empty, in which case the player gets fewer dailies.
        if (const Record data = RollDailyGoalData(dailyPool, predefinedPool)) {
            CreateNewGoal(data);
        }
    }
    Bus::Publish(Events::OnDailyGoalsRefreshed{});
}

GoalsManager::Record GoalsManager::RollDailyGoalData(std::vector<Record>& dailyPool,
                                                     std::vector<Record>& predefinedPool)
{
    if (!predefinedPool.empty()) {
        Record next = predefinedPool.front();
        predefinedPool.erase(predefinedPool.begin());
        // The entry of 0 marks this goal as handed out: RefreshDailies tests only whether the id
        // is there and will not offer it again. IsGoalClaimed asks for more than 0, so the goal
        // does not yet count as claimed.
        GoalsData.GoalsCompleted.Set(next->Id, 0);
        return next;
    }
    if (dailyPool.empty()) {
        return nullptr;
    }
    Record drawn = Random::Shared().Pick(dailyPool);
    // Removes the whole category of the drawn goal, so two goals from this pool never share one.
    // If three of five records have that category, two are left for the next draw.
    std::erase_if(dailyPool, [&](const Record& data) { return data->Category == drawn->Category; });
    return drawn;
}

std::vector<std::shared_ptr<Goal>> GoalsManager::GetGoalsOf(GoalConditionType condition) const
{
    // Gives callers a list of their own, which stays valid if a goal's progress leads to a change
    // in ActiveGoals.
    std::vector<std::shared_ptr<Goal>> goals;
    std::ranges::copy_if(GoalsData.ActiveGoals, std::back_inserter(goals), [&](const auto& goal) {
        return goal && goal->GoalData && goal->GoalData->ConditionType == condition;
    });
    return goals;
}

void GoalsManager::IterateGoalProgress(GoalConditionType goalType, int increase, std::string_view targetId)
{
    for (const auto& goal : GetGoalsOf(goalType)) {
        // Each level of a building has a record of its own, and an upgrade to any of them counts.
        const bool counts = goalType == GoalConditionType::BuildingUpgradeSpecific
                                ? AreSameBuildingType(targetId, goal->GetConditionTarget())
                                : IsAbout(*goal, targetId);
        if (counts) {
            goal->IncreaseProgress(increase);
        }
    }
}

void GoalsManager::SetGoalProgress(GoalConditionType goalType, int progress, std::string_view targetId)
{
    for (const auto& goal : GetGoalsOf(goalType)) {
        if (IsAbout(*goal, targetId)) {
            // Sets the value outright, where IterateGoalProgress adds to it.
            goal->SetProgress(progress);
        }
    }
}

void GoalsManager::IterateDaysPlayed(const std::string& dateString)
{
    for (const auto& goal : GetGoalsOf(GoalConditionType::DaysPlayed)) {
        // The same date may come in several times, since AddProgressValue ignores one that it
        // already has.
        goal->AddProgressValue(dateString);
    }
}

void GoalsManager::OnGoalCompleted(const Goal& completedGoal)
{
    if (completedGoal.IsDaily()) {
        // The CompleteAll goal is a daily too, so its own completion leads back here. It is
        // completed by then and ignores the extra step, which ends the recursion.
        IterateGoalProgress(GoalConditionType::CompleteAll, 1);
    } else if (completedGoal.GoalData->Type == GoalType::Main) {
        IterateGoalProgress(GoalConditionType::AllLiftime, 1);
    }
    completedGoal.SetNew(false);
}

void GoalsManager::OnGoalClaimed(const Goal& completedGoal)
{
    // A missing entry starts at 0, so the first claim makes it 1, as it does for a predefined
    // daily that was entered with 0.
    ++GoalsData.GoalsCompleted[completedGoal.Id];
    if (!completedGoal.IsDaily()) {
        // Other goals leave at once, while a claimed daily stays on the list until the next
        // refresh. The reference stays valid after the erase because ClaimGoal holds the goal.
        std::erase_if(GoalsData.ActiveGoals, [&](const auto& goal) { return goal.get() == &completedGoal; });
    }
}

std::shared_ptr<Goal> GoalsManager::TryGetActiveGoal(std::string_view goalId) const
{
    const auto found =
        std::ranges::find_if(GoalsData.ActiveGoals, [&](const auto& goal) { return goal->Id == goalId; });
    return found == GoalsData.ActiveGoals.end() ? nullptr : *found;
}

bool GoalsManager::HasNewGoalOf(GoalType type) const
{
    return std::ranges::any_of(GoalsData.ActiveGoals, [&](const auto& goal) {
        return goal->GoalData && goal->GoalData->Type == type && goal->ShouldShowNotification();
    });
}

bool GoalsManager::HasNewGoals() const
{
    bool hasNewDaily = false;
    bool hasNewLifetime = false;
    return HasNewGoals(hasNewDaily, hasNewLifetime);
}

bool GoalsManager::HasNewGoals(bool& hasNewDaily, bool& hasNewLifetime) const
{
    // Both flags are worked out before the return, so the caller gets the second even when the
    // first is already true. Profile goals are not included and have their own query.
    hasNewDaily = HasNewGoalOf(GoalType::Daily) || HasNewGoalOf(GoalType::DailyPredefined);
    hasNewLifetime = HasNewGoalOf(GoalType::Main);
    return hasNewDaily || hasNewLifetime;
}

bool GoalsManager::HasNewProfileUnlockables() const
{
    return HasNewGoalOf(GoalType::PlayerProfileUnlockable);
}

bool GoalsManager::HasAnyGoalClaimed() const
{
    // Looks for a count above 0, since a predefined daily has an entry of 0 before it is claimed.
    return std::ranges::any_of(GoalsData.GoalsCompleted, [](const auto& entry) { return entry.second > 0; }) ||
           std::ranges::any_of(GoalsData.ActiveGoals, &Goal::IsClaimed);
}

bool GoalsManager::IsGoalCompleted(std::string_view goalId) const
{
    const auto goal = TryGetActiveGoal(goalId);
    // The active goal decides first. A daily that was claimed on an earlier day and is back on the
    // list therefore reports its present progress, not the old claim.
    return goal ? goal->IsCompleted() : GoalsData.GoalsCompleted.GetOr(goalId) > 0;
}

bool GoalsManager::IsGoalClaimed(std::string_view goalId) const
{
    // An empty id stands for no goal and counts as claimed.
    return goalId.empty() || GoalsData.GoalsCompleted.GetOr(goalId) > 0;
}

int GoalsManager::GetClaimedLifetimeGoalCount() const
{
    return static_cast<int>(std::ranges::count_if(GameData::Tables().GoalData.Data, [this](const auto& entry) {
        return entry.second->Type == GoalType::Main && IsGoalClaimed(entry.first);
    }));
}

void GoalsManager::ClaimGoalById(std::string_view goalId)
{
    // An id that is not active is ignored. Whether the goal is completed is not checked here or in
    // ClaimGoal.
    if (const auto goal = TryGetActiveGoal(goalId)) {
        goal->ClaimGoal();
    }
}

void GoalsManager::ForceDailyGoalReadyToClaim()
{
    // With a daily already waiting to be claimed there is nothing to force.
    if (HasNewGoalOf(GoalType::Daily) || HasNewGoalOf(GoalType::DailyPredefined)) {
        return;
    }
    const auto open = std::ranges::find_if(GoalsData.ActiveGoals, [](const auto& goal) {
        return goal->IsDaily() && goal->GoalData->ConditionType != GoalConditionType::CompleteAll &&
               !goal->IsCompleted();
    });
    if (open != GoalsData.ActiveGoals.end()) {
        // Holds the goal itself, because the announcement that follows may change the list and
        // invalidate the iterator.
        const std::shared_ptr<Goal> goal = *open;
        // Adding the whole target is enough from any progress of 0 or more: 2 of 5 becomes 7,
        // which GetCurrentValue limits to 5.
        goal->IncreaseProgress(goal->GoalValue);
    }
}

} // namespace Qel::Goals
