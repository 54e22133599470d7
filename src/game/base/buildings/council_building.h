// The council, whose level decides what may be built and which districts may be cleared.
#pragma once

#include "game/base/buildings/base_building.h"

namespace Qel::Base {

class CouncilBuilding : public BaseBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::Council; }
    Audio::AmbientType GetAmbientType() const override;

    /// A level counts only once its construction has been collected.
    int GetUnlockedLevel() const;

private:
    void Init(Origin origin) override;
};

} // namespace Qel::Base
