// The levels of every building, how many of each may stand, and those that a new game starts with.
#pragma once

#include "engine/assets/text_key.h"
#include "game/base/building_slot_type.h"
#include "game/base/building_type.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

/// One level of one building.
struct BuildingData {
    std::string Id;
    TextKey Title;
    int MatCost = 0;
    int PremMatCost = 0;
    /// What these two mean depends on the type: production, capacity, slots or a level cap.
    float Value0 = 0;
    float Value1 = 0;
    /// The next level's record; empty at the last.
    std::string UpgradeId;
    /// In seconds.
    float BuildDuration = 0;
    std::string Prefab;
    Base::BuildingSlotType SlotType{};
    TextKey Description;
    TextKey LongDescription;
    Base::BuildingType Type{};
    std::string IconTexture;
    /// This is the first level of its chain.
    bool BaseVersion = true;
    int RequiredCouncilLevel = 0;
    /// Left out of the build list.
    bool Hidden = false;
    /// Holds where no council limit does.
    int Limit = 0;
    float Health = 0;
    Base::BuildingCategory Category{};
    float BuildingHeight = 1;
    int ExperienceAwarded = 0;
    int PlayerLevelRequired = 0;
    std::string ActiveParticles;
    QEL_JSON(Title, MatCost, PremMatCost, Value0, Value1, UpgradeId, BuildDuration, Prefab, SlotType, Description,
             LongDescription, Type, IconTexture, BaseVersion, JsonAs("CouncilLevel", RequiredCouncilLevel), Hidden,
             Limit, Health, Category, BuildingHeight, ExperienceAwarded, PlayerLevelRequired,
             JsonAs("ActiveParticle", ActiveParticles))

    /// The place in the chain, from 0.
    int Level = 0;
    int MaxLevel = 0;
    /// Half of the materials spent up to this level.
    int RefundAmount = 0;

    std::string ToString() const { return Id + ", " + Title; }
};

class BuildingDataParser : public DataParser<DataMap<BuildingData>> {
public:
    using DataParser::DataParser;

    /// The first upgrade that reaches `level`, or else the last one. Null for a building without upgrades.
    std::shared_ptr<BuildingData> GetBuildingDataOfLevel(int level, Base::BuildingType buildingType) const;

private:
    void Load(const Json& json) override;
};

struct CouncilLimitData {
    int Limit = 0;
    QEL_JSON(Limit)
};
using CouncilLimits = OrderedMap<Base::BuildingType, CouncilLimitData>;

/// By council level.
class CouncilLimitsDataParser : public DataParser<OrderedMap<int, CouncilLimits>> {
public:
    using DataParser::DataParser;

    bool HasLimit(int level) const { return Data.contains(level); }
    /// Throws unless HasLimit.
    const CouncilLimits& GetData(int level) const { return Data.at(level); }
    /// From the highest council level up to `level` that lists the building's type, else the building's own.
    int GetLimit(int level, const BuildingData& buildingData) const;

private:
    void Load(const Json& json) override;
};

/// Building ids by slot id.
class DefaultBuildingsDataParser : public DataParser<OrderedMap<std::string, std::string>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
