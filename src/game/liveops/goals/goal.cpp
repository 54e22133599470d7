/*
 * Keeps the progress of a goal, pays its rewards once, and reads and writes its saved form.
 * Progress is either a number or a list of distinct strings, and both are measured against
 * GoalValue. An accepted change goes through AnnounceProgress, which tells GoalsManager of a
 * completion before the goal's own listeners hear of it. SetData has to run before the methods
 * that read the record or pay out.
 */
#include "game/liveops/goals/goal.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/numbers.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/aggregated_goal_reward_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Goals {
namespace {

std::string_view GetAnalyticsName(const Goal& goal)
{
    if (goal.IsDaily()) {
        return "daily";
    }
    return goal.GoalData->Type == GoalType::Main ? "lifetime" : "player_profile";
}

bool IsStreakBroken(const std::string& lastDate, const std::string& date)
{
    const auto last = DateTime::TryParse(lastDate);
    const auto next = DateTime::TryParse(date);
    // The 3rd followed by the 4th is a gap of 1 and keeps the streak; the 5th would be a gap of 2
    // and breaks it. A date that cannot be parsed breaks it as well.
    return !last || !next || (*next - *last).TotalDays() > 1;
}

/// A day before the last one counted is one that a clock set back shows again.
bool IsEarlier(const std::string& date, const std::string& lastDate)
{
    const auto last = DateTime::TryParse(lastDate);
    const auto next = DateTime::TryParse(date);
    return last && next && *next < *last;
}

template <class T>
void ReadMember(const Json& json, std::string_view name, std::string_view oldName, T& field)
{
    // An absent member leaves the field as it was, which is how the defaults that WriteMember
    // leaves out come back in a fresh goal.
    for (const auto& [key, value] : json.Members()) {
        if (key == name || key == oldName) {
            field = FromJson<T>(value);
        }
    }
}

template <class T>
void WriteMember(Json& json, std::string_view name, const T& field)
{
    if (field != T{}) {
        json.Set(std::string(name), ToJson(field));
    }
}

} // namespace

void Goal::SetData(std::shared_ptr<GameData::GoalData> data, const std::string& id)
{
    Id = id;
    GoalData = std::move(data);
    AggregatedRewardData = std::make_shared<AggregatedGoalRewardData>(GoalData->Rewards);
}

void Goal::IncreaseProgress(int progressIncrease)
{
    SetProgress(SaturatingAdd(CurrentValue, progressIncrease));
}

void Goal::SetProgress(int progress)
{
    // Checked before the assignment, so a completion is announced once. With a target of 5, going
    // from 4 to 6 announces it and a later 7 is ignored. Below the target the value may also go
    // down.
    if (!IsCompleted()) {
        CurrentValue = progress;
        AnnounceProgress();
    }
}

void Goal::AddProgressValue(const std::string& value)
{
    if (IsCompleted() || std::ranges::find(CurrentValues, value) != CurrentValues.end()) {
        return;
    }
    if (GoalData->ConditionType == GoalConditionType::DaysPlayed && !CurrentValues.empty()) {
        // An earlier date has a negative gap, which IsStreakBroken does not take for a break.
        // Without this check it would be counted as one more day.
        if (IsEarlier(value, CurrentValues.back())) {
            return;
        }
        if (IsStreakBroken(CurrentValues.back(), value)) {
            CurrentValues.clear();
        }
    }
    CurrentValues.push_back(value);
    AnnounceProgress();
}

void Goal::AnnounceProgress()
{
    // The manager goes first, so listeners of this goal already find the goals that depend on it
    // moved on.
    if (IsCompleted()) {
        GoalsManager::Instance().OnGoalCompleted(*this);
    }
    OnGoalUpdated.Emit();
}

bool Goal::IsDaily() const
{
    return GoalData && !GoalData->IsLifetime();
}

bool Goal::IsCompleted() const
{
    // std::ssize is signed, so the comparison with an int stays signed too. Either form of
    // progress is enough by itself.
    return CurrentValue >= GoalValue || std::ssize(CurrentValues) >= GoalValue;
}

int Goal::GetCurrentValue() const
{
    // Listed values take precedence over the number. A progress of 7 with a target of 5 shows as
    // 5.
    const int progress = CurrentValues.empty() ? CurrentValue : static_cast<int>(CurrentValues.size());
    return std::max(std::min(progress, GoalValue), 0);
}

const std::string& Goal::GetConditionTarget() const
{
    return RolledTarget.empty() ? GoalData->ConditionTarget : RolledTarget;
}

void Goal::ClaimGoal()
{
    if (IsClaimed) {
        return;
    }
    // The manager may be the last to hold this goal, and is about to let go.
    const auto self = shared_from_this();
    DevToDevManager::SendCustomEvent(
        "goal_claimed", {{"goal_type", GetAnalyticsName(*this)},
                         {"goal_id", Id},
                         {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    // Set before the payout, so that a second claim arriving while the rewards are being paid
    // stops at the check above.
    IsClaimed = true;
    AggregatedRewardData->AwardRewards();
    GoalsManager::Instance().OnGoalClaimed(*this);
    // A tap that pays goes up at once, with the goal that says it was claimed.
    PersistentGameState::Instance().TriggerSync();
    Bus::Publish(Events::GoalClaimed{});
    OnGoalUpdated.Emit();
}

void Goal::SetNew(bool /*isNew*/) const
{
    Bus::Publish(Events::UpdateGoalsNotification{});
    // CreateNewGoal calls this before SetData for goals that are not lifetime ones, so the record
    // can still be null here.
    if (GoalData && GoalData->Type == GoalType::PlayerProfileUnlockable) {
        Bus::Publish(Events::UpdatePlayerProfileNotification{});
    }
}

void ReadJsonValue(const Json& json, Goal& goal)
{
    ReadMember(json, "CV", "CurrentValue", goal.CurrentValue);
    ReadMember(json, "GV", "GoalValue", goal.GoalValue);
    ReadMember(json, "C", "IsClaimed", goal.IsClaimed);
    ReadMember(json, "CVS", "CurrentValues", goal.CurrentValues);
    ReadMember(json, "T", "RolledTarget", goal.RolledTarget);
    ReadMember(json, "Id", "Id", goal.Id);
}

Json WriteJsonValue(const Goal& goal)
{
    Json json = Json::Object();
    WriteMember(json, "CV", goal.CurrentValue);
    WriteMember(json, "GV", goal.GoalValue);
    WriteMember(json, "C", goal.IsClaimed);
    WriteMember(json, "CVS", goal.CurrentValues);
    WriteMember(json, "T", goal.RolledTarget);
    WriteMember(json, "Id", goal.Id);
    return json;
}

} // namespace Qel::Goals
