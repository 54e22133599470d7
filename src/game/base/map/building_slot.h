// A plot of the base map. The save holds its building under the plot's save id.
#pragma once

#include "engine/scene/component.h"
#include "game/base/building_slot_type.h"

#include <memory>
#include <string>

namespace Qel::Base {

class BaseBuilding;

// TODO(base-map): only what the building rules call is here so far.
class BuildingSlot : public Component {
public:
    using SlotType = BuildingSlotType;

    void PlaceBuilding(std::shared_ptr<BaseBuilding> building);
    /// The save forgets the building.
    void Free();
    /// Null while the slot is free.
    std::shared_ptr<BaseBuilding> GetBuildingAtSlot() const;

    SlotType Type = SlotType::Any;
    std::string SaveId;
    bool IsOccupied = false;
};

} // namespace Qel::Base
