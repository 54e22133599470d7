// What the manager answers from the building table and the save alone.
#include "foundation/numbers.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/store/shops/shop_building.h"

#include <algorithm>

namespace Qel::Base {
namespace {

using GameData::Tables;
using Row = BuildingManager::Row;

/// In table order.
template <class Test>
std::vector<Row> RowsWhere(Test test)
{
    // The list is a copy, so erasing from it leaves the table whole, while the rows themselves are
    // shared with the table. The test receives a dereferenced row, so the table must hold no null
    // rows.
    std::vector<Row> rows = Tables().BuildingData.Data.Values();
    std::erase_if(rows, [&](const Row& row) { return !test(*row); });
    return rows;
}

Row FirstOf(const std::vector<Row>& rows)
{
    return rows.empty() ? nullptr : rows.front();
}

std::string CheapestIdOf(const std::vector<Row>& rows)
{
    // An empty list has to be caught first, because taking the minimum of nothing is undefined.
    // Among equal prices the first wins: costs of 100, 50 and 50 give the id of the earlier 50.
    return rows.empty() ? std::string() : std::ranges::min(rows, {}, &BuildingData::MatCost)->Id;
}

template <class Building>
std::shared_ptr<Building> FirstSaved(BuildingType type)
{
    // The cast is unchecked: it relies on each saved building of this type being an object of the
    // class that the caller names. Null passes through as null.
    return std::static_pointer_cast<Building>(BuildingManager::GetFirstBuildingOfType(type));
}

} // namespace

Row BuildingManager::GetNextBuildingData(const BuildingData& data)
{
    // A row whose UpgradeId matches no row is the last level, and gives null.
    return Tables().BuildingData.Data.GetOr(data.UpgradeId);
}

Row BuildingManager::GetPreviousBuildingData(const BuildingData& data)
{
    // Rows link only forward, by UpgradeId, so the way back is a scan for the row that points
    // here. If A upgrades to B, B gives A, and A gives null when nothing upgrades to it.
    return FirstOf(RowsWhere([&](const BuildingData& row) { return row.UpgradeId == data.Id; }));
}

Row BuildingManager::GetBuildingOfLevel(const BuildingData& data, int level)
{
    return FirstOf(RowsWhere([&](const BuildingData& row) { return row.Type == data.Type && row.Level == level; }));
}

Row BuildingManager::GetBuildingDataByType(BuildingType type, bool last)
{
    const std::vector<Row> rows = RowsWhere([&](const BuildingData& row) { return row.Type == type; });
    // First and last are meant in table order, not by level. The emptiness test keeps back() from
    // being called on an empty list.
    return last && !rows.empty() ? rows.back() : FirstOf(rows);
}

Row BuildingManager::GetHospitalWithSlotCount(int slotsCount)
{
    return FirstOf(RowsWhere([&](const BuildingData& row) {
        // Value1 is a float, but whole numbers of this size are exact in it, so comparing for
        // equality works: 3 slots match 3.0.
        return row.Type == BuildingType::Hospital && row.Value1 == static_cast<float>(slotsCount);
    }));
}

std::vector<Row> BuildingManager::GetUniqueBuildingsForRequiredCouncilLevel(int level)
{
    // Equal and not "at most": level 3 leaves out the rows that level 2 already opened.
    // BaseVersion is not tested, so rows reached by upgrading are listed too.
    return RowsWhere([&](const BuildingData& row) { return row.RequiredCouncilLevel == level; });
}

std::vector<Row> BuildingManager::GetAnotherBuildingForCouncilLevel(int level)
{
    // A level without an entry ends here with an empty list, before its limits are asked for.
    if (!Tables().CouncilLimitsData.HasLimit(level)) {
        return {};
    }
    const GameData::CouncilLimits& limits = Tables().CouncilLimitsData.GetData(level);
    return RowsWhere([&](const BuildingData& row) { return row.BaseVersion && limits.GetOr(row.Type).Limit > 1; });
}

void BuildingManager::SetDescription(const BuildingData& data, LocalizedText& label, bool useLongDescription)
{
    const std::string& key = useLongDescription ? data.LongDescription : data.Description;
    switch (data.Type) {
    case BuildingType::FoodProduction:
    case BuildingType::MaterialProduction: {
        const TimeSpan period = TimeSpan::FromSeconds(GameData::Configuration().ResourceProductionTime);
        // The values fill the text's placeholders by position, so their order must match the
        // localized text. The period comes from the configuration and is the same for both kinds
        // of production.
        label.ChangeKeyAndValues(key, data.Value0, StringFormat::GetTime(period), data.Value1);
        break;
    }
    case BuildingType::HeroTraining:
    case BuildingType::HeroStorage:
    case BuildingType::ItemStorage:
    case BuildingType::TeamSelection:
    case BuildingType::ItemCrafting:
        label.ChangeKeyAndValues(key, data.Value0);
        break;
    case BuildingType::Hospital:
        label.ChangeKeyAndValues(key, data.Value0, data.Value1);
        break;
    case BuildingType::Dungeon: {
        const GameData::EventData& run = Tables().DungeonRunData.Data;
        // The number comes from the dungeon's run and not from the building's row. Halves go to
        // the even day: 6.5 days show as 6, and 7.5 as 8.
        label.ChangeKeyAndValues(key, RoundHalfEven((run.EndTime - run.StartTime).TotalDays()));
        break;
    }
    default:
        label.ChangeKey(key);
    }
}

std::vector<BuildingManager::BuildingPtr> BuildingManager::GetSavedBuildings()
{
    std::vector<BuildingPtr> buildings = SaveData::Instance().DataBuilding.Values();
    // Null entries are dropped from this copy, so callers can dereference every building they get.
    std::erase(buildings, nullptr);
    return buildings;
}

BuildingManager::BuildingPtr BuildingManager::GetFirstBuildingOfType(BuildingType type, bool onlyConstructed)
{
    return SaveData::Instance().GetFirstBuildingOfType(type, onlyConstructed);
}

std::shared_ptr<HospitalBuilding> BuildingManager::GetHospitalBuilding()
{
    return FirstSaved<HospitalBuilding>(BuildingType::Hospital);
}

std::shared_ptr<HeroTrainingBuilding> BuildingManager::GetTrainingBuilding()
{
    return FirstSaved<HeroTrainingBuilding>(BuildingType::HeroTraining);
}

std::shared_ptr<ItemCraftingBuilding> BuildingManager::GetItemCraftingBuilding()
{
    return FirstSaved<ItemCraftingBuilding>(BuildingType::ItemCrafting);
}

std::shared_ptr<ItemShopBuilding> BuildingManager::GetItemShopBuilding()
{
    return FirstSaved<ItemShopBuilding>(BuildingType::ItemShop);
}

std::shared_ptr<HeroShopBuilding> BuildingManager::GetHeroShopBuilding()
{
    return FirstSaved<HeroShopBuilding>(BuildingType::HeroShop);
}

std::shared_ptr<DungeonBuilding> BuildingManager::GetDungeonBuilding()
{
    return FirstSaved<DungeonBuilding>(BuildingType::Dungeon);
}

std::shared_ptr<PvPArenaBuilding> BuildingManager::GetArenaBuilding()
{
    return FirstSaved<PvPArenaBuilding>(BuildingType::Arena);
}

int BuildingManager::GetUnlockedCouncilLevel() const
{
    return Council ? Council->GetUnlockedLevel() : 0;
}

bool BuildingManager::IsBuildingCountReached(const BuildingData& data) const
{
    // The count is the manager's own tally, kept through ChangeBuildingCount, and not a fresh
    // count of the save. It must be up to date before any of these rules is asked.
    return GetBuildingCountOfType(data.Type) >= data.Limit;
}

bool BuildingManager::MeetsRequirements(const BuildingData& data) const
{
    const int level = GetUnlockedCouncilLevel();
    // Strictly less, because the question is whether one more fits: at a council limit of 2, a
    // count of 1 passes and a count of 2 does not.
    return level >= data.RequiredCouncilLevel &&
           GetBuildingCountOfType(data.Type) < Tables().CouncilLimitsData.GetLimit(level, data);
}

bool BuildingManager::CanUpgrade(const BuildingData& data) const
{
    const Row next = GetNextBuildingData(data);
    // The next row's council level decides, not that of the row passed in. At council 3, a
    // building whose own row needs 2 but whose next row needs 4 gives false.
    return next && GetUnlockedCouncilLevel() >= next->RequiredCouncilLevel;
}

std::vector<Row> BuildingManager::GetBuildableRows() const
{
    return RowsWhere([this](const BuildingData& row) {
        // Both limits must leave room. With a row limit of 3, a council limit of 2 and a count of
        // 2, the row's own limit would allow another, but the council's refuses it.
        return row.BaseVersion && !IsBuildingCountReached(row) && MeetsRequirements(row);
    });
}

std::string BuildingManager::GetCheapestBuildingToBuild() const
{
    return CheapestIdOf(GetBuildableRows());
}

std::string BuildingManager::GetCheapestBuildingToUpgrade() const
{
    std::vector<Row> upgrades;
    for (const BuildingPtr& building : GetSavedBuildings()) {
        // Buildings still under construction are not left out. What is collected is the next row,
        // so the id returned names the level to reach and not the building that stands. Two
        // buildings on the same row add it twice, which does not change the minimum.
        if (CanUpgrade(*building->Data)) {
            upgrades.push_back(GetNextBuildingData(*building->Data));
        }
    }
    return CheapestIdOf(upgrades);
}

bool BuildingManager::CanBuildAnyBuilding() const
{
    // The queue is asked first, so a busy one answers without a scan of the table. One affordable
    // row is enough.
    return !IsBuildingQueueBusy() && std::ranges::any_of(GetBuildableRows(), [](const Row& row) {
        return CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Materials, row->MatCost);
    });
}

} // namespace Qel::Base
