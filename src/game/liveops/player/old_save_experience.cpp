// The experience that a save from before there were levels has earned with its buildings, missions and goals.
#include "foundation/numbers.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Player {
namespace {

using GameData::Tables;

// Rewards of other types count as zero, so callers can add up mixed rows without sorting them
// first.
int GetExperienceOf(const GameData::MissionRewardsData& row)
{
    return row.Type == GameData::RewardType::Experience ? row.Count : 0;
}

// Adds up, for each building in the save, the awards of its levels from the base version to the
// present one, leaving out those that were gifts.
int GetExpEarnedByBuildings()
{
    // What a new game starts with was never built, and each such building excuses one.
    std::vector<std::string> gifts = Tables().DefaultBuildingsData.Data.Values();
    // Uses up one gift for each match: with two gifts of the same id, two buildings are excused
    // and a third counts. The list is a local copy, so erasing from it leaves the table alone.
    const auto takeGift = [&gifts](const std::string& id) {
        const auto gift = std::ranges::find(gifts, id);
        if (gift == gifts.end()) {
            return false;
        }
        gifts.erase(gift);
        return true;
    };
    const auto rows = Tables().BuildingData.Data.Values();

    int total = 0;
    for (const auto& [slot, building] : SaveData::Instance().DataBuilding) {
        const GameData::BuildingData& current = *building->Data;
        // A building still at the level it was given at has earned nothing, so its levels are not
        // walked at all.
        if (takeGift(current.Id)) {
            continue;
        }
        // Below level 2 there are no earlier levels to add, so the row's own award is the whole
        // sum.
        if (current.Level < 2) {
            total += current.ExperienceAwarded;
            continue;
        }
        // The save holds only the present level, so the walk starts at the base version of the
        // same type. A type without one adds nothing.
        const auto first = std::ranges::find_if(
            rows, [&](const auto& row) { return row->BaseVersion && row->Type == building->GetBuildingType(); });
        for (auto row = first == rows.end() ? nullptr : *first; row; row = BuildingManager::GetNextBuildingData(*row)) {
            // With awards of 10, 20 and 30, a building at level 3 adds 60, or 50 if its first
            // level was a gift.
            total += takeGift(row->Id) ? 0 : row->ExperienceAwarded;
            // Tested after adding, so that the present level counts and the levels above it do
            // not.
            if (row->Id == current.Id) {
                break;
            }
        }
    }
    return total;
}

int GetExpEarnedByGoals()
{
    int total = 0;
    for (const auto& [id, claims] : GoalsManager::Instance().GoalsData.GoalsCompleted) {
        const auto goal = Tables().GoalData.Data.GetOr(id);
        // A save may name a goal that the tables do not have, or one with no claims; neither adds
        // anything.
        if (!goal || claims < 1) {
            continue;
        }
        for (const auto& set : goal->Rewards) {
            for (const auto& [rewardId, row] : set->Data) {
                // Each claim paid the goal's rewards again, so the count multiplies them. The
                // claims come from the save and can be large, so the sum stops at the limit of int
                // instead of overflowing.
                total = SaturatingAdd(total, SaturatingMultiply(claims, GetExperienceOf(*row)));
            }
        }
    }
    return total;
}

} // namespace

// Missions not yet completed add nothing.
int PlayerLevelManager::GetExpEarnedInChapter(const Missions::Chapter& chapter)
{
    int total = 0;
    for (const auto& mission : chapter.Missions) {
        if (mission->IsCompleted()) {
            for (const auto& line : mission->AggregatedRewardData->Rewards) {
                total += GetExperienceOf(line->GetData());
            }
        }
    }
    return total;
}

// Works out the experience for a save that has no entry for it, from buildings, then chapters,
// then goals, and awards it in one sum.
void PlayerLevelManager::AddExperienceForOldSaves()
{
    const SaveData& save = SaveData::Instance();
    // A fresh save has no past to count, so its state is saved as it is.
    if (save.IsSaveDataFesh) {
        SaveState();
        return;
    }
    // The key marks a save that already has experience of its own; summing again would award the
    // same deeds twice.
    if (save.DataInt.contains(PlayerExperienceSaveKey)) {
        return;
    }
    int total = GetExpEarnedByBuildings();
    for (const auto& [id, chapter] : Missions::MissionManager::Instance().Chapters) {
        total += GetExpEarnedInChapter(*chapter);
        // Missions completed in the alternative chapter count as well as those of the chapter
        // itself.
        if (const auto twin = chapter->GetAlternativeChapter()) {
            total += GetExpEarnedInChapter(*twin);
        }
    }
    // The goals' part may already stand at the limit of int, so a plain addition could overflow
    // here.
    AddExperience(SaturatingAdd(total, GetExpEarnedByGoals()));
}

} // namespace Qel::Player
