// How close the base's camera comes to each kind of building.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/base/building_type.h"

namespace Qel::Settings {

struct CameraZoomSettings {
    using BuildingZoomAmountDictionary = SerializableDictionary<Base::BuildingType, float>;

    /// The council's value also serves for a district.
    BuildingZoomAmountDictionary BuildingZoomAmounts;

    QEL_JSON(BuildingZoomAmounts)
};

} // namespace Qel::Settings
