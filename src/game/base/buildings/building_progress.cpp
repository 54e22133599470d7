// What a finished construction counts for: experience, goals, messages and analytics.
#include "foundation/bus.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"

#include <algorithm>

namespace Qel::Base {
namespace {

using GameData::GoalConditionType;

void CountGoal(GoalConditionType condition, const std::string& target = {})
{
    Goals::GoalsManager::Instance().IterateGoalProgress(condition, 1, target);
}

void CheckAllBuildingTypesGoal()
{
    const auto stands = [](BuildingType type) { return BuildingManager::GetFirstBuildingOfType(type) != nullptr; };
    if (std::ranges::all_of(EnumValues<BuildingType>(), stands)) {
        Goals::GoalsManager::Instance().SetGoalProgress(GoalConditionType::AllBuildingTypesBuilt, 1, "");
    }
}

// What a finished level earns is paid in the same frame as the building is marked constructed, so that any upload
// holds both or neither: never after a view, an animation or a message that a kill may cut short.
void PayFinishedLevel(const BaseBuilding& building)
{
    const BuildingData& data = *building.Data;
    CountGoal(GoalConditionType::BuildingBuilt, data.Id);
    if (data.Level == 0) {
        CountGoal(GoalConditionType::BuildingsBuilt);
    } else {
        CountGoal(GoalConditionType::BuildingsUpgraded);
        CountGoal(GoalConditionType::BuildingUpgradeSpecific, data.Id);
    }
    CheckAllBuildingTypesGoal();
    Player::PlayerLevelManager::Instance().AddExperience(data.ExperienceAwarded);
}

void AnnounceFinishedLevel(const std::shared_ptr<BaseBuilding>& building)
{
    if (building->Data->Level > 0) {
        Bus::Publish(Events::BuildingUpgraded{building});
    }
    Bus::Publish(Events::BuildingContstructionFinished{building});
}

} // namespace

void BuildingManager::CollectConstruction(const BuildingPtr& building)
{
    RemoveFromBuildingQueue(*building);
    building->Constructed.Set(true);
    PayFinishedLevel(*building);
    SendBuildingFinishedAnalytics(*building, /*instantUpgrade*/ false);
}

void BuildingManager::AnnounceCollectedConstruction(const BuildingPtr& building)
{
    AnnounceFinishedLevel(building);
}

void BuildingManager::AnnounceInstantBuild(const BuildingPtr& building, bool instantUpgrade, bool wasCanceled)
{
    // The level that a cancel brings back has earned its experience and its goals once already.
    if (!wasCanceled) {
        PayFinishedLevel(*building);
        AnnounceFinishedLevel(building);
    } else if (building->Data->Level > 0) {
        Bus::Publish(Events::BuildingUpgraded{building});
    }
    SendBuildingFinishedAnalytics(*building, instantUpgrade);
}

void BuildingManager::SendBuildingFinishedAnalytics(const BaseBuilding& building, bool instantUpgrade)
{
    using Currency::CurrencyType;
    const BuildingData& data = *building.Data;
    if (instantUpgrade && data.Level == 0) {
        return;
    }
    DevToDevManager::SendCustomEvent(
        "building_finished", {{"type", data.Level > 0 ? "building_upgrade" : "building_new"},
                              {"building_name", EnumName(data.Type)},
                              {"building_lvl", data.Level},
                              MissionsFinished(),
                              {"currency", EnumName(instantUpgrade ? CurrencyType::Premium : CurrencyType::Materials)},
                              {"amount", instantUpgrade ? data.PremMatCost : data.MatCost},
                              {"speed_up", instantUpgrade || building.WasConstructionSpedUp()},
                              {"building_count", static_cast<int>(SaveData::Instance().DataBuilding.size())}});
}

} // namespace Qel::Base
