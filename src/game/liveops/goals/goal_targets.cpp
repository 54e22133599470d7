// What goals read from the rest of the game: the target that each condition rolls, and progress that is a state.
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Goals {
namespace {

using enum GoalConditionType;
using Chapters = std::vector<std::shared_ptr<Missions::Chapter>>;

/// A resource goal asks for this much more each time it comes back.
constexpr int GrowthPerClaim = 100;
// Kill targets are rounded to a multiple of this.
constexpr int KillTargetStep = 10;

Chapters GetStoryChapters()
{
    Chapters chapters = Missions::MissionManager::Instance().Chapters.Values();
    // Works on a local copy of the list, so the mission manager keeps its other chapters.
    std::erase_if(chapters, [](const auto& chapter) { return chapter->GetType() != GameData::ChapterType::Normal; });
    return chapters;
}

/// The chapters whose stars the goal counts, each mode by itself.
Chapters GetStarChapters(const GameData::GoalData& data)
{
    Chapters chapters;
    if (data.ConditionType == GetAllStars) {
        for (const auto& chapter : GetStoryChapters()) {
            // One story chapter gives two entries here, its normal and its alternative mode, so
            // that the stars of both are added up.
            chapters.insert(chapters.end(), {chapter, chapter->GetAlternativeChapter()});
        }
    } else if (const auto chapter = Missions::MissionManager::Instance().Chapters.GetOr(data.ConditionTarget)) {
        chapters.push_back(data.ConditionType == GetAllStarsInHardChapter ? chapter->GetAlternativeChapter() : chapter);
    }
    // A chapter may have no alternative mode. CountStars uses the entries without a check, so the
    // nulls have to go first.
    std::erase(chapters, nullptr);
    return chapters;
}

// Both stay 0 when no chapter matches the goal, which CatchUp uses to tell that there is nothing
// to measure.
struct Stars {
    int Earned = 0;
    int Possible = 0;
};

Stars CountStars(const GameData::GoalData& data)
{
    Stars stars;
    for (const auto& chapter : GetStarChapters(data)) {
        stars.Earned += chapter->GetStarCount();
        // The target follows the number of missions: a chapter with 10 of them adds ten times
        // MaxStars.
        stars.Possible += Missions::Mission::MaxStars * static_cast<int>(chapter->Missions.size());
    }
    return stars;
}

int CountCompletedHardChapters()
{
    return static_cast<int>(std::ranges::count_if(GetStoryChapters(), [](const auto& chapter) {
        const auto twin = chapter->GetAlternativeChapter();
        return twin && twin->IsCompleted();
    }));
}

int CountOtherLifetimeGoals()
{
    return static_cast<int>(std::ranges::count_if(GameData::Tables().GoalData.Data, [](const auto& entry) {
        // The goal that counts the others is left out, since it would otherwise have to wait for
        // itself.
        return entry.second->Type == GoalType::Main && entry.second->ConditionType != AllLiftime;
    }));
}

int GetScaledTarget(const GameData::GoalData& data)
{
    const int* claims = GoalsManager::Instance().GoalsData.GoalsCompleted.Find(data.Id);
    if (!claims) {
        return data.ConditionMinValue;
    }
    // With a minimum of 500 and a maximum of 800, two claims give 500 + 200 = 700, and four give
    // 900, which is cut to 800. The saturating steps keep a large claim count from overflowing
    // before the cut is made.
    const int grown = SaturatingAdd(data.ConditionMinValue, SaturatingMultiply(GrowthPerClaim, *claims));
    return std::max(std::min(grown, data.ConditionMaxValue), 0);
}

int RollAmount(const GameData::GoalData& data)
{
    const auto draw = [&] { return Random::Shared().Range(data.ConditionMinValue, data.ConditionMaxValue + 1); };
    switch (data.ConditionType) {
    case EnemiesKilled:
        // The cast keeps the fraction that an integer division would drop. A draw of 47 becomes
        // 4.7, then 5, then 50. Halves go to the even side, so 45 gives 40 and 55 gives 60. The
        // result can therefore lie a little outside the record's range.
        return RoundHalfEven(static_cast<float>(draw()) / KillTargetStep) * KillTargetStep;
    case FoodGained:
    case MaterialsGained:
    case MaterialsGenerated:
    case MaterialsWon:
        return GetScaledTarget(data);
    case CompleteAll:
        return GoalsManager::DailiesAmount;
    case GetAllStarsInChapter:
    case GetAllStarsInHardChapter:
    case GetAllStars:
        // Uses the same count as the progress in RollGoalValue and CatchUp, so target and progress
        // cover the same chapters.
        return CountStars(data).Possible;
    case AllLiftime:
        return CountOtherLifetimeGoals();
    default:
        return draw();
    }
}

/// Empty when there is nobody to pick.
std::string PickOwnedHero(bool mustBeTrainable)
{
    std::vector<std::string> ids;
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        if (!mustBeTrainable || !hero->IsLevelMaxed()) {
            ids.push_back(id);
        }
    }
    // An empty result leaves RolledTarget empty, and GetConditionTarget then falls back to the
    // record's own target.
    return ids.empty() ? std::string() : Random::Shared().Pick(ids);
}

void CatchUp(Goal& goal)
{
    switch (goal.GoalData->ConditionType) {
    case ChapterCompleted:
        if (const auto chapter = Missions::MissionManager::Instance().Chapters.GetOr(goal.GetConditionTarget());
            chapter && chapter->IsCompleted()) {
            goal.IncreaseProgress(1);
        }
        break;
    case HeroLevelMaxed:
        // Only ever raises the progress, and stays silent when the count has not gone up, so
        // listeners are not called for nothing.
        if (const int count = Hero::HeroManager::Instance().GetMaxLevelHeroCount(); goal.CurrentValue < count) {
            goal.SetProgress(count);
        }
        break;
    case HardModeChaptersCompleted:
        // Sets the full count rather than adding to it, so repeated checks give the same result.
        goal.SetProgress(CountCompletedHardChapters());
        break;
    case GetAllStarsInChapter:
    case GetAllStarsInHardChapter:
    case GetAllStars:
        // When no chapter was found, the progress is left alone instead of being overwritten with
        // 0.
        if (const Stars stars = CountStars(*goal.GoalData); stars.Possible > 0) {
            goal.SetProgress(stars.Earned);
        }
        break;
    case AllLiftime:
        goal.SetProgress(GoalsManager::Instance().GetClaimedLifetimeGoalCount());
        break;
    default:
        break;
    }
}

} // namespace

void Goal::RollGoalValue()
{
    // Needs the record, so SetData comes first. The cases below write CurrentValue directly and
    // not through SetProgress, so the starting progress of a new goal is not announced.
    GoalValue = RollAmount(*GoalData);
    switch (GoalData->ConditionType) {
    case HeroEnemiesKilled:
    case HeroLevelUpSpecific:
        RolledTarget = PickOwnedHero(GoalData->ConditionType == HeroLevelUpSpecific);
        break;
    case ItemEquip:
        // So that taking an item off and putting it back on does not count.
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            item->WasEquipedBeforeGoal = item->IsEquipped;
        }
        break;
    case HeroesOwned:
        // A hero that the player already owns counts at once.
        CurrentValue += SaveData::Instance().ContainsHero(GoalData->ConditionTarget) ? 1 : 0;
        break;
    case BuildingBuilt:
        // A building named in the record is kept, and a roll is made only when there is none. An
        // upgrade goal, in the next case, rolls whatever the record says.
        if (GoalData->ConditionTarget.empty()) {
            RolledTarget = BuildingManager::Instance().GetCheapestBuildingToBuild();
        }
        break;
    case BuildingUpgradeSpecific:
        RolledTarget = BuildingManager::Instance().GetCheapestBuildingToUpgrade();
        break;
    case GetAllStarsInChapter:
    case GetAllStarsInHardChapter:
    case GetAllStars:
        CurrentValue = CountStars(*GoalData).Earned;
        break;
    case AllLiftime:
        CurrentValue = GoalsManager::Instance().GetClaimedLifetimeGoalCount();
        break;
    default:
        break;
    }
}

std::vector<FormatArg> Goal::GetValuesForText() const
{
    std::string name = GetConditionTarget();
    if (const auto hero = SaveData::Instance().ReadDataHero(name)) {
        name = hero->GetName();
    } else if (const auto building = GameData::Tables().BuildingData.Data.GetOr(name)) {
        name = building->Title;
    } else {
        // A target that is neither a hero nor a building, such as a chapter id or an empty string,
        // is returned as it stands, without a lookup of its text.
        return {GoalValue, name};
    }
    return {GoalValue, LocalizationManager::Instance().GetText(name)};
}

void GoalsManager::CheckGoals()
{
    // Goes through a copy, because progress can complete a goal and call listeners. A change to
    // ActiveGoals during the loop would otherwise invalidate its iterators.
    for (const auto& goal : std::vector(GoalsData.ActiveGoals)) {
        if (!goal->IsCompleted()) {
            CatchUp(*goal);
        }
    }
}

} // namespace Qel::Goals
