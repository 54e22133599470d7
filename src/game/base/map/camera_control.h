// Pans and zooms the camera over the base map.
#pragma once

#include "engine/scene/component.h"
#include "game/base/building_type.h"

namespace Qel::Base {

// TODO(base-map): only what the buildings call is here so far.
class CameraControl : public Component {
public:
    /// Null outside the base.
    static CameraControl* Find() { return nullptr; }

    void FocusOnBuilding(BuildingType, Vec3 /*buildingWorldPos*/) {}
};

} // namespace Qel::Base
