// An attempt at a mission, from paying for it to its rewards, with all that goals and analytics hear of it.
#include "foundation/debug_logger.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "services/services.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Qel::Missions {

using Currency::CurrencyType;
using GameData::GoalConditionType;

namespace {

// Compared on each win in Complete, replays included, so the unlock may be requested more than
// once.
constexpr std::string_view MissionThatUnlocksChapters = "01_02";

void AdvanceGoals(GoalConditionType condition, int amount = 1, const std::string& targetId = {})
{
    GoalsManager::Instance().IterateGoalProgress(condition, amount, targetId);
}

} // namespace

bool Mission::IsStartResourcesConditionMet() const
{
    // A balance equal to the cost is enough.
    return CurrencyManager::Instance().GetCurrency(CurrencyType::Food) >= Data->FoodCost;
}

bool Mission::IsAutoWinResourcesConditionMet() const
{
    return CurrencyManager::Instance().GetCurrency(CurrencyType::Premium) >= Data->SkipCombatGemsCost;
}

void Mission::Start(bool isRealFight, bool prepare)
{
    // The traces of the last fight are cleared ahead of the checks, so even a refused start resets
    // them.
    WavesCleared = 0;
    RecoveryUsed = false;
    RanAway = false;

    if (!IsUnlocked()) {
        throw std::logic_error(fmt::format("Cannot start mission {0}. It is not unlocked.", GetId()));
    }
    // Without `prepare` an existing attempt is allowed, because a dungeon floor is prepared first
    // and started afterwards.
    if (IsInProgress() && prepare) {
        throw std::logic_error(fmt::format("Cannot start mission {0}. The mission is already in progress.", GetId()));
    }
    // Both branches throw before paying if a condition fails, so a refused start reaches neither
    // the analytics below nor the drawing of an attempt.
    if (isRealFight) {
        StartFight();
    } else {
        StartAutoWin();
    }
    LogMissionStartAnalytics(isRealFight);
    if (prepare) {
        PrepareCurrentAttemptData();
    }
}

void Mission::StartFight() const
{
    if (!IsStartResourcesConditionMet()) {
        throw std::logic_error(fmt::format("Cannot start mission {0}. Insufficient food.", GetId()));
    }
    CurrencyManager::Instance().PayCurrency(CurrencyType::Food, Data->FoodCost, Currency::PurchaseType::MissionStart,
                                            GetId());
}

void Mission::StartAutoWin() const
{
    // The star condition is tested before the gems, so a mission at two stars is refused whatever
    // the player can pay.
    if (!IsAutoWinMainConditionMet()) {
        throw std::logic_error(fmt::format(
            "The mission {0} cannot be auto-completed. A mission must be completed at 3 stars to enable this option.",
            GetId()));
    }
    if (!IsAutoWinResourcesConditionMet()) {
        throw std::logic_error(fmt::format("Cannot start mission {0}. Insufficient premium resources.", GetId()));
    }
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, Data->SkipCombatGemsCost,
                                            Currency::PurchaseType::AutoWin, "win_" + GetId());
}

void Mission::PrepareCurrentAttemptData()
{
    // Any attempt already held is replaced. The factory takes a shared pointer, so the mission
    // must be owned by one.
    CurrentAttempt = MissionManager::Instance().MissionDataFactory.PrepareData(shared_from_this());
}

void Mission::Cancel()
{
    DebugLogger::LogFormat("Cancelling mission {0}...", GetId());
    // Only the attempt goes; the mission's state and MissionResult stay as they are.
    CurrentAttempt = nullptr;
}

void Mission::CompleteWithMissionResult()
{
    // This goes through the manager, which completes its own CurrentMission. The result is reset
    // only after that returns, so it is still here if the manager throws.
    MissionManager::Instance().CompleteMission(MissionResult);
    MissionResult = 0;
}

void Mission::Complete(int starCount, bool isSkipping)
{
    if (!IsInProgress()) {
        if (Data->GetType() != GameData::MissionType::Loot) {
            throw std::logic_error(fmt::format("Cannot complete mission {0}. It has not been started yet.", GetId()));
        }
        // A Loot mission may be completed without Start, so its attempt is drawn on the spot and
        // this path charges nothing.
        PrepareCurrentAttemptData();
    }
    // The attempt is taken out of the mission before anything is granted, so the mission no longer
    // counts as in progress for the code called below. The local pointer keeps the rewards alive
    // until the end.
    const auto attempt = std::exchange(CurrentAttempt, nullptr);
    // For a locked mission the attempt is used up, but there are no rewards, no analytics and no
    // change of state.
    if (!IsUnlocked()) {
        return;
    }

    // Until the state is raised, goals, rewards and analytics all see the mission as it was before this result.
    Earned earned;
    if (starCount > 0) {
        ReportWin(starCount);
        earned = GrantRewards(*attempt, starCount, isSkipping);
        if (GetId() == MissionThatUnlocksChapters) {
            FeatureLockManager::Instance().UnlockFeature(UserData::LockedFeature::Chapters);
        }
    }
    LogMissionCompleteAnalytics(std::move(earned), *attempt, starCount);
    // Reset only now, since GrantRewards and the analytics both read it. A loss clears it too, so
    // it cannot carry over to the next attempt.
    ExtraReward = false;

    // Must be read before the state rises, because ReportChapterProgress needs to tell a first win
    // from a replay.
    const bool wasCompleted = IsCompleted();
    // Star counts share their numbers with the states. One star on a mission at Completed3Stars
    // leaves it at 3, while a loss on an Unlocked mission, at -1, raises it to Failed, at 0.
    StateInner(std::max(GetState(), static_cast<State>(starCount)));
    ReportChapterProgress(wasCompleted);
    // StateInner refreshes the rewards only when completion changes, so a replay needs this call
    // to take in what was just granted.
    RefreshRewards();
}

void Mission::ReportWin(int starCount) const
{
    AdvanceGoals(GoalConditionType::MissionWins);
    // The full star count is added on replays too: winning again with three stars adds three, not
    // the improvement over the earlier result.
    AdvanceGoals(GoalConditionType::StarsGained, starCount);
    if (IsCompleted()) {
        AdvanceGoals(GoalConditionType::MissionsReplayed);
    } else {
        // The state is not raised yet, so this win is missing from the count: with four missions
        // completed before, level 5 is sent.
        DevToDevManager::SendLevelUp(MissionManager::Instance().GetCompletedMissionsCount() + 1);
    }
    if (starCount == MaxStars) {
        AdvanceGoals(GoalConditionType::MaxStarMissions);
    }
}

Mission::Earned Mission::GrantRewards(const ConcreteMissionData& attempt, int starCount, bool isSkipping)
{
    Earned earned;
    const auto space = UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForRewardSet(
        {.RewardSet = attempt.Reward.get(),
         .Mission = UI::RewardingMission{IsCompleted(), Data->FoodCost},
         .IsSkippingMission = isSkipping});
    // It is all or nothing: without space the whole set goes by mail, and `earned` stays empty, so
    // analytics later gets no more than the stars.
    if (!space->IsSpaceAvailable()) {
        attempt.Reward->SendToMail(ExtraReward, !IsCompleted(), starCount);
        return earned;
    }
    // IsCompleted() still tells of the time before this win, which makes it the test for the first
    // one. The extra reward is a second application of the same set with that flag off, and both
    // add to the same `earned`.
    attempt.Reward->Apply(false, starCount, !IsCompleted(), &earned);
    if (ExtraReward) {
        attempt.Reward->Apply(true, starCount, false, &earned);
    }
    return earned;
}

void Mission::ReportChapterProgress(bool wasCompleted)
{
    const MissionManager& manager = MissionManager::Instance();
    if (MissionChapter.expired()) {
        // The link is set directly and not by SetChapter, which would load the saved state again.
        // If the manager has no such chapter, there is no progress to report.
        MissionChapter = manager.Chapters.GetOr(Data->GetChapterString());
    }
    const auto chapter = GetMissionChapter();
    if (!chapter) {
        return;
    }
    // The state has been raised by now, so the chapter can be complete because of this very win.
    // Requiring a first win keeps replays in a finished chapter from advancing the goal again.
    if (!wasCompleted && chapter->IsCompleted()) {
        AdvanceGoals(GoalConditionType::ChapterCompleted, 1, chapter->Data->Id);
        if (Data->IsHardMode) {
            AdvanceGoals(GoalConditionType::HardModeChaptersCompleted, 1, chapter->Data->Id);
        }
    }
    // The manager's map holds the normal version of a story chapter, so for a hard mission the
    // stars are checked on its twin. A chapter without a twin skips this step.
    if (const auto ownMode = chapter->IsHardMode == Data->IsHardMode ? chapter : chapter->GetAlternativeChapter()) {
        ownMode->CheckAllStarsGoal();
    }
    manager.CheckAllStarsGoal();
}

void Mission::LogMissionStartAnalytics(bool isRealFight) const
{
    Services::ResourceAmounts spent;
    spent.Set(std::string(EnumName(isRealFight ? CurrencyType::Food : CurrencyType::Premium)),
              isRealFight ? Data->FoodCost : Data->SkipCombatGemsCost);
    Services::Get().Analytics.StartProgression(GetId(), spent);

    Analytics::CustomParams started{{"mission_id", GetId()},
                                    {"was_completed", IsCompleted()},
                                    {"missions_finished", MissionManager::Instance().GetCompletedMissionsCount()}};
    // Without the building, number_of_heroes is left out of the event and not sent as 0.
    if (const auto team = BuildingManager::Instance().GetTeamSelectionBuilding()) {
        int heroCount = 0;
        for (const auto& hero : team->GetParty()) {
            // Party slots can be empty, so only the filled ones are reported and counted.
            if (hero) {
                DevToDevManager::SendCustomEvent("hero_selection_mission", {{"hero_id", hero->GetId()}});
                ++heroCount;
            }
        }
        started.emplace_back("number_of_heroes", heroCount);
    }
    DevToDevManager::SendCustomEvent("mission_started", started);
}

void Mission::LogMissionCompleteAnalytics(Earned earned, const ConcreteMissionData& attempt, int starCount) const
{
    const bool won = starCount > 0;
    // The duration runs from the attempt's StartTime to the current server time, which is why the
    // attempt is passed in after the mission has let go of it.
    const TimeSpan duration = PlayfabManager::Instance().ServerTime - attempt.StartTime;
    earned.Set("Stars", starCount);
    Services::Get().Analytics.EndProgression(
        GetId(),
        {.Successful = won, .DurationSeconds = TruncateToInt(duration.TotalSeconds()), .Earned = std::move(earned)});

    // Matters only without stars: a win is reported as a victory even if RanAway is set.
    const char* loss = RanAway ? "run_away" : "defeat";
    DevToDevManager::SendCustomEvent("mission_completed",
                                     {{"mission_id", GetId()},
                                      {"result", won ? "victory" : loss},
                                      {"was_completed", IsCompleted()},
                                      {"missions_finished", MissionManager::Instance().GetCompletedMissionsCount()},
                                      {"healing_heroes", RecoveryUsed},
                                      {"stage", WavesCleared},
                                      {"extra_reward", ExtraReward}});
}

} // namespace Qel::Missions
