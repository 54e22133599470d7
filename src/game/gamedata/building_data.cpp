/*
 * Loads the building levels, the council limits and the default buildings. Building records are
 * joined by UpgradeId into chains, and each chain is walked from its first level to work out
 * levels and refunds before the table is handed to SetData. The lookups by level rely on those
 * worked-out numbers.
 */
#include "game/gamedata/building_data.h"

#include "foundation/numbers.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {
namespace {

void ResolveChain(BuildingData& first, const DataMap<BuildingData>& buildings)
{
    std::vector<BuildingData*> chain{&first};
    while (!chain.back()->UpgradeId.empty()) {
        // A chain without repeats cannot be longer than the table, so a longer one has come round
        // to itself and would never end.
        if (chain.size() > buildings.size()) {
            throw JsonError("its upgrades run in a circle");
        }
        chain.push_back(buildings.at(chain.back()->UpgradeId).get());
    }
    int level = 0;
    int refund = 0;
    for (BuildingData* building : chain) {
        // Each cost is halved, rounding down, before it is added: costs of 25, 50 and 75 give
        // refunds of 12, 37 and 74.
        refund = SaturatingAdd(refund, building->MatCost / 2);
        building->RefundAmount = refund;
        building->Level = level++;
        building->MaxLevel = static_cast<int>(chain.size()) - 1;
    }
}

} // namespace

void BuildingDataParser::Load(const Json& json)
{
    DataMap<BuildingData> buildings;
    ForEachEntry(json, [&](const std::string& id, const Json& value) {
        BuildingData& building = *buildings.Add(id, std::make_shared<BuildingData>());
        building.Id = id;
        for (const std::string& name : ReadExactly(value, building)) {
            Log::Warning("Unkown property: {}", name);
        }
    });
    // A second pass, since an upgrade's record may come later in the table than the one that names
    // it.
    for (const auto& [id, building] : buildings) {
        if (building->BaseVersion) {
            InEntry(id, [&] { ResolveChain(*building, buildings); });
        }
    }
    SetData(std::move(buildings));
}

std::shared_ptr<BuildingData> BuildingDataParser::GetBuildingDataOfLevel(int level,
                                                                         Base::BuildingType buildingType) const
{
    for (const auto& [id, first] : Data) {
        if (!first->BaseVersion || first->Type != buildingType) {
            continue;
        }
        // The first record itself is never returned: level 0 gives the record of level 1.
        for (auto building = first; !building->UpgradeId.empty();) {
            building = Data.at(building->UpgradeId);
            if (building->Level >= level || building->Level == building->MaxLevel) {
                return building;
            }
        }
    }
    return nullptr;
}

void CouncilLimitsDataParser::Load(const Json& json)
{
    SetData(FromJson<OrderedMap<int, CouncilLimits>>(json));
}

int CouncilLimitsDataParser::GetLimit(int level, const BuildingData& buildingData) const
{
    int result = buildingData.Limit;
    int best = -1;
    // Rows may come in any order. With rows 1, 3 and 5 that list the type, level 4 takes row 3.
    for (const auto& [councilLevel, limits] : Data) {
        const CouncilLimitData* limit = limits.Find(buildingData.Type);
        if (limit && councilLevel > best && councilLevel <= level) {
            result = limit->Limit;
            best = councilLevel;
        }
    }
    return result;
}

void DefaultBuildingsDataParser::Load(const Json& json)
{
    SetData(FromJson<OrderedMap<std::string, std::string>>(json));
}

} // namespace Qel::GameData
