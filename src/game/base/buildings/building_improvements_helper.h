// Leads the player to the building that would raise a cap: to the build list, or to the one that stands already.
#pragma once

#include "engine/scene/ref.h"
#include "game/base/building_type.h"

#include <memory>

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Base {

using GameData::BuildingData;
class BuildingSlot;
class BuildingView;

class BuildingImprovementsHelper {
public:
    /// Whether one can ever be placed or upgraded, however high the council must be for it.
    bool HasImprovementsForType(BuildingType type) const;
    void SuggestImprovementFor(std::shared_ptr<BuildingData> data) const;

    static void OpenBuildPopup(std::shared_ptr<BuildingData> data);
    /// Without a view, the controls of the slot's construction site.
    static void OpenUpdgradeUI(BuildingSlot& slot, Ref<BuildingView> view);
};

} // namespace Qel::Base
