// The scaffolding that stands on a slot while its building is built or upgraded.
#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Qel::Base {

class BaseBuilding;
class BuildingSlot;

// TODO(base-map): only what the building rules call is here so far. Collecting calls BuildingManager's
// CollectConstruction, and AnnounceCollectedConstruction once the view has arrived.
class BuildingConstruction : public Component {
public:
    void Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& buildingSlot, bool wasLoaded);

    void ShowConstructionUI() {}
    void ShowPremiumSpeedup() {}
    void ShowAdSpeedup() {}
    void OnBeforeCancel() {}
    /// Goes that deep into the ground, and is then destroyed.
    void SinkAndDestroy(float /*depth*/, float /*seconds*/) { DestroyObject(); }

    /// Already at its new level.
    std::shared_ptr<BaseBuilding> Building;
    Ref<BuildingSlot> SelectedSlot;
};

} // namespace Qel::Base
