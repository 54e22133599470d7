// Keeps the rules of building.
#pragma once

#include "game/base/building_type.h"

namespace Qel::Base {

// TODO(buildings): only what the tables ask for is here so far.
class BuildingManager {
public:
    static BuildingManager& Instance();

    using BuildingType = Base::BuildingType;
    using BuildingCategory = Base::BuildingCategory;

    bool HasBuildingAvailableForUpgrade() const { return false; }
    bool HasBuildingAvailableForBuild() const { return false; }
    int GetBuildingCountOfType(BuildingType) const { return 0; }
};

} // namespace Qel::Base
