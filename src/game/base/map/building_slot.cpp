#include "game/base/map/building_slot.h"

#include "game/core/save/save_data.h"

namespace Qel::Base {

void BuildingSlot::PlaceBuilding(std::shared_ptr<BaseBuilding> building)
{
    SaveData::Instance().WriteData(SaveId, std::move(building));
    IsOccupied = true;
}

void BuildingSlot::Free()
{
    IsOccupied = false;
    SaveData::Instance().DeleteBuildingData(SaveId);
}

std::shared_ptr<BaseBuilding> BuildingSlot::GetBuildingAtSlot() const
{
    return IsOccupied ? SaveData::Instance().ReadDataBuilding(SaveId) : nullptr;
}

} // namespace Qel::Base
