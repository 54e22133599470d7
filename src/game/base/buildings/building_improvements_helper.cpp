/*
 * Finds the standing building of a type that has the lowest required council level, and from its
 * row decides whether the player gets the build list or that building's own controls. The standing
 * building is looked up through the manager's registered slots, so a type with no occupied slot
 * counts as not built yet. SuggestImprovementFor makes the choice and hands over to one of the two
 * static openers, which can also be called directly.
 */
#include "game/base/buildings/building_improvements_helper.h"

#include "foundation/bus.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/ui/building_ui.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"

namespace Qel::Base {

bool BuildingImprovementsHelper::HasImprovementsForType(BuildingType type) const
{
    const BuildingManager& manager = BuildingManager::Instance();
    const Ref<BuildingSlot> slot = manager.GetLowestTierSlotByBuildingType(type);
    if (!slot) {
        return true;
    }
    const BuildingData& data = *slot->GetBuildingAtSlot()->Data;
    return BuildingManager::BuildingHasUpgrade(data) || !manager.IsBuildingCountReached(data);
}

void BuildingImprovementsHelper::SuggestImprovementFor(std::shared_ptr<BuildingData> data) const
{
    const BuildingManager& manager = BuildingManager::Instance();
    const Ref<BuildingSlot> slot = manager.GetLowestTierSlotByBuildingType(data->Type);
    if (!slot) {
        OpenBuildPopup(std::move(data));
        return;
    }
    const auto building = slot->GetBuildingAtSlot();
    const BuildingData& standing = *building->Data;
    // The build list opens only when the standing building is finished, cannot go up at the
    // present council level, and its limit leaves room. With a limit of 3, a count of 2 and a next
    // level that the council does not reach yet, the list opens; with a count of 3 the building's
    // own controls do.
    if (building->Constructed.Get() && !manager.CanUpgrade(standing) && !manager.IsBuildingCountReached(standing)) {
        OpenBuildPopup(std::move(data));
    } else {
        OpenUpdgradeUI(*slot, manager.GetBuildingViewByID(standing.Id));
    }
}

void BuildingImprovementsHelper::OpenBuildPopup(std::shared_ptr<BuildingData> data)
{
    // Captures nothing: the row travels beside it as an argument, so the callback does not lean on
    // this function's locals.
    const auto showCard = [](UI::BuildingUI& list, std::shared_ptr<BuildingData> row) {
        list.CenterOn(std::move(row));
        Bus::Publish(Events::ShowSettingsButton{false});
    };
    UI::PopupRoot::Instance().Open<UI::BuildingUI>({showCard, std::move(data)}, true);
}

void BuildingImprovementsHelper::OpenUpdgradeUI(BuildingSlot& slot, Ref<BuildingView> view)
{
    const auto building = slot.GetBuildingAtSlot();
    if (!building) {
        return;
    }
    if (view) {
        const SceneObject& object = view->GetObject();
        UI::FloatingUIRoot::Instance().ShowBuildingLevelUI(*object.GetParent(), slot, view->GetAmbientType(), {}, {});
        // The camera may be absent, and then the controls are shown without a flight to the
        // building.
        if (CameraControl* camera = CameraControl::Find()) {
            camera->FocusOnBuilding(building->GetBuildingType(), object.GetPosition());
        }
    } else if (const Ref<BuildingConstruction> site = BuildingManager::Instance().GetConstructionInQueue(*building)) {
        site->ShowConstructionUI();
    }
}

} // namespace Qel::Base
