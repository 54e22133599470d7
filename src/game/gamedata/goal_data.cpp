/*
 * Loads the goals, links each to its reward sets, and decides whether a goal makes sense for the
 * player right now. Loading gives every goal its id first and leaves the rewards to a callback on
 * the goal reward table. CanBeStarted reads live state from the save and the managers, so its
 * answer can change from one call to the next.
 */
#include "game/gamedata/goal_data.h"

#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/table_reading.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::GameData {
namespace {

bool HasBuilding(Base::BuildingType type)
{
    return Base::BuildingManager::Instance().GetBuildingCountOfType(type) > 0;
}

// False for a player without heroes as well, since any_of finds nothing in an empty collection.
bool HasHeroToTrain()
{
    return std::ranges::any_of(UserData::SaveData::Instance().DataHero,
                               [](const auto& entry) { return !entry.second->IsLevelMaxed(); });
}

} // namespace

void GoalData::Initialize(const DataMap<MissionRewardsSet>& rewardData)
{
    // Replaces the whole list, so linking again after a new reward table does not add duplicates.
    Rewards = IdListStringToDataList(RewardIds, rewardData);
}

bool GoalData::CanBeStarted() const
{
    // The required level itself is enough: a goal that requires 5 is refused at level 4 and passes
    // on at level 5.
    if (Player::PlayerLevelManager::Instance().GetLevel() < PlayerLevelRequired) {
        return false;
    }
    switch (ConditionType) {
    case GoalConditionType::HeroEnemiesKilled:
        return !UserData::SaveData::Instance().DataHero.empty();
    case GoalConditionType::HeroLevelUp:
    case GoalConditionType::HeroLevelUpSpecific:
        return HasHeroToTrain();
    case GoalConditionType::HeroFullyEquipped:
        return Item::ItemManager::Instance().HasItemsOfAllTypes();
    case GoalConditionType::BuildingsUpgraded:
    case GoalConditionType::BuildingUpgradeSpecific:
        return Base::BuildingManager::Instance().HasBuildingAvailableForUpgrade();
    case GoalConditionType::BuildingBuilt:
        // A goal that names a target passes without a look at what can be built; only one without
        // a target needs a building available.
        return !ConditionTarget.empty() || Base::BuildingManager::Instance().HasBuildingAvailableForBuild();
    case GoalConditionType::BuildingsBuilt:
        return Base::BuildingManager::Instance().HasBuildingAvailableForBuild();
    case GoalConditionType::ItemWon:
        return Missions::MissionManager::Instance().HasApplicableItemReward();
    case GoalConditionType::ItemPurchased:
        return HasBuilding(Base::BuildingType::ItemShop);
    case GoalConditionType::ItemUpgraded:
        return HasBuilding(Base::BuildingType::ItemCrafting);
    case GoalConditionType::DungeonMissionsCompleted:
        return HasBuilding(Base::BuildingType::Dungeon);
    case GoalConditionType::ArenaWins:
        return HasBuilding(Base::BuildingType::Arena);
    // A condition type without a case counts as startable, so a new one that needs something from
    // the player has to be added above.
    default:
        return true;
    }
}

void GoalDataParser::Load(const Json& json)
{
    SetData(ReadRecords<GoalData>(json));
    InitIds();
    // The rewards may arrive after the goals, so the linking is a callback that receives them. It
    // walks Data, which therefore has to be set before this call.
    Tables().GoalRewardsData.GetDataWhenAvailable({*this, &GoalDataParser::InitializeWithRewardsData});
}

void GoalDataParser::InitIds()
{
    for (const auto& [id, goal] : Data) {
        // Id is not among the JSON fields of the record, so it would stay empty without this.
        goal->Id = id;
    }
}

void GoalDataParser::InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewardsData)
{
    for (const auto& [id, goal] : Data) {
        goal->Initialize(rewardsData);
    }
}

} // namespace Qel::GameData
