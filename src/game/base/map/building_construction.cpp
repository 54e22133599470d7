#include "game/base/map/building_construction.h"

#include "game/base/map/building_slot.h"

namespace Qel::Base {

void BuildingConstruction::Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& buildingSlot, bool /*wasLoaded*/)
{
    Building = std::move(building);
    SelectedSlot = buildingSlot;
}

} // namespace Qel::Base
