// Where buildings come from: the class for each type, and the "Buildings" record.
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/storage_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/store/shops/shop_building.h"

#include <stdexcept>

namespace Qel::Base {
namespace {

/// Null for a number that names no type.
std::shared_ptr<BaseBuilding> MakeBlank(BuildingType type)
{
    // A new building type needs a case here, or it can be neither placed nor loaded. Loading casts
    // a saved number to the enum unchecked, so a value outside the cases can arrive and falls
    // through to the null below. Create answers that null with an exception, ParseSingleItem with
    // a warning.
    switch (type) {
    case BuildingType::FoodProduction:
        return std::make_shared<ProductionBuilding>();
    case BuildingType::Council:
        return std::make_shared<CouncilBuilding>();
    case BuildingType::MaterialProduction:
        return std::make_shared<MaterialProductionBuilding>();
    case BuildingType::StorageFood:
        return std::make_shared<StorageBuilding>();
    case BuildingType::StorageMaterial:
        return std::make_shared<MaterialStorageBuilding>();
    case BuildingType::HeroTraining:
        return std::make_shared<HeroTrainingBuilding>();
    case BuildingType::Hospital:
        return std::make_shared<HospitalBuilding>();
    case BuildingType::HeroStorage:
        return std::make_shared<HeroStorageBuilding>();
    case BuildingType::HeroShop:
        return std::make_shared<HeroShopBuilding>();
    case BuildingType::ItemStorage:
        return std::make_shared<ItemStorageBuilding>();
    case BuildingType::ItemShop:
        return std::make_shared<ItemShopBuilding>();
    case BuildingType::TeamSelection:
        return std::make_shared<TeamSelectionBuilding>();
    case BuildingType::ItemCrafting:
        return std::make_shared<ItemCraftingBuilding>();
    case BuildingType::Dungeon:
        return std::make_shared<DungeonBuilding>();
    case BuildingType::Arena:
        return std::make_shared<PvPArenaBuilding>();
    }
    return nullptr;
}

std::shared_ptr<BuildingData> FindSavedRow(const std::string& id)
{
    // Old saves may hold a watchtower level that the table no longer has.
    auto row = GameData::Tables().BuildingData.Data.GetOr(id == "watchtower_4" ? "watchtower_3" : id);
    // Stops the reading of this one building, with the id in the message, instead of leaving it
    // without a row.
    if (!row) {
        throw JsonError(fmt::format("there is no building \"{}\"", id));
    }
    return row;
}

} // namespace

std::shared_ptr<BaseBuilding> BaseBuilding::Create(DateTime startTime, std::shared_ptr<BuildingData> data)
{
    auto building = MakeBlank(data->Type);
    if (!building) {
        throw std::invalid_argument("Trying to create a building of unknown type");
    }
    building->buildTime = startTime;
    // Has to be read before the next line, which moves the pointer away and leaves data null.
    building->Durability = TruncateToInt(data->Health);
    building->Data = std::move(data);
    // Comes last, as in ParseSingleItem, so that it meets a building that already has its row,
    // build time and durability.
    building->Start(Origin::Placed);
    return building;
}

// Writes one member per slot id. Null entries are left out; DeserializeMany can produce them for a
// type it does not know.
std::string BaseBuilding::ToJson(const BuildingMap& buildings)
{
    Json record = Json::Object();
    for (const auto& [slotId, building] : buildings) {
        if (building) {
            record.Set(slotId, building->ToRecord());
        }
    }
    return record.Write();
}

// The names written here are the ones ParseMember looks for, so a change to one needs the same
// change in the other.
Json BaseBuilding::ToRecord() const
{
    // Every reader relies on "Type" coming first.
    Json record = Json::Object({{"Type", static_cast<int>(GetBuildingType())},
                                {"BuildTime", BuildTime().ToString()},
                                {"Id", Data->Id},
                                {"Durability", Durability},
                                {"Constructed", Constructed.Get() ? 1 : 0}});
    // Written only when set. A record without it leaves IsNew as the blank building has it.
    if (IsNew.Get()) {
        record.Set("New", 1);
    }
    // Last, so that when the record is read back in order, the row is already known by the time a
    // subclass gets its own values.
    AddDataToJson(record);
    return record;
}

// Reads slot by slot, so that one bad entry need not cost the others: its raw value goes to
// KeepOrThrow, and the loop goes on if that returns.
BuildingMap BaseBuilding::DeserializeMany(std::string_view text, JsonKeptEntries* kept)
{
    const Json record = Json::Parse(text);
    // A start-up that is tried again reads the record twice with no clean-up in between.
    BuildingManager::Instance().ResetBuildingCounts();
    BuildingMap buildings;
    for (const auto& [slotId, value] : record.Members()) {
        try {
            buildings.Add(slotId, ParseSingleItem(value));
        } catch (const std::exception& error) {
            JsonDetail::KeepOrThrow(kept, {{}, slotId, value, {}}, slotId, error);
        }
    }
    return buildings;
}

// Goes through the members once, in their written order. "Type" picks the class, and later members
// are handed to that object. A member that comes before it is logged and lost: with "Id" first and
// "Type" second, the building has no row and the check at the end throws.
std::shared_ptr<BaseBuilding> BaseBuilding::ParseSingleItem(const Json& record)
{
    std::shared_ptr<BaseBuilding> building;
    for (const auto& [name, value] : record.Members()) {
        if (building) {
            building->ParseMember(name, value);
        } else if (name == "Type") {
            const auto type = static_cast<BuildingType>(value.AsInt());
            building = MakeBlank(type);
            if (!building) {
                Log::Warning("Unimplemented type: {}", value.AsInt());
                // Leaves before the count and Start, so an unknown type has no effect on the base.
                return nullptr;
            }
        } else {
            Log::Warning("Error, first value is not type, but {}", name);
        }
    }
    // Later code reads Data without a test, ToRecord for one, so a building without a row must not
    // get out of here.
    if (!building || !building->Data) {
        throw JsonError("a building needs a \"Type\" and, after it, an \"Id\"");
    }
    // Counted only once it is whole: one that cannot be read is no building of the base.
    BuildingManager::Instance().ChangeBuildingCount(building->GetBuildingType(), 1);
    building->Start(Origin::Loaded);
    return building;
}

// Takes the members that all buildings share and passes the rest to ParseValue. For the two flags
// any number but 1 means false.
void BaseBuilding::ParseMember(std::string_view name, const Json& value)
{
    if (name == "BuildTime") {
        buildTime = DateTime::Parse(value.AsString());
    } else if (name == "Durability") {
        Durability = value.AsInt();
    } else if (name == "Id") {
        // The row found may have another id than the one read, as with the watchtower. ToRecord
        // writes the row's id, so the next save holds the replacement.
        Data = FindSavedRow(value.AsString());
    } else if (name == "Constructed") {
        Constructed.Set(value.AsInt() == 1);
    } else if (name == "New") {
        IsNew.Set(value.AsInt() == 1);
    } else {
        ParseValue(name, value);
    }
}

// Logs without throwing, so an unknown member does not stop the building from loading.
void BaseBuilding::LogUnknownProperty(std::string_view name)
{
    Log::Warning("Unkown property: {}", name);
}

} // namespace Qel::Base
