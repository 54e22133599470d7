// Knows the districts and slots of the base scene, and clears districts.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/singleton.h"
#include "game/base/map/district.h"

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Base {

// TODO(base-map): only what the buildings call is here so far.
class DistrictManager {
public:
    static DistrictManager& Instance() { return Singleton<DistrictManager>(); }

    void DeselectActive() {}
    bool HasAvailableSlotsFor(const GameData::BuildingData&) const { return true; }
    Ref<District> GetFirstValidDistrictToClear() const { return nullptr; }
};

} // namespace Qel::Base
