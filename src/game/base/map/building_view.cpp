#include "game/base/map/building_view.h"

#include "foundation/singleton.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"

namespace Qel::Base {

void BuildingView::Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& parentSlot, bool /*showAppearAnimation*/)
{
    if (ParentSlot && ParentSlot != &parentSlot) {
        ParentSlot->Free();
    }
    ParentSlot = parentSlot;
    Building = std::move(building);
    BuildingManager::Instance().OnBuildingViewSetup(*this);
}

Audio::AmbientType BuildingView::GetAmbientType() const
{
    return Building->GetAmbientType();
}

void BuildingView::OnDestroyed()
{
    if (BuildingManager* manager = FindSingleton<BuildingManager>()) {
        manager->OnBuildingViewDestroyed(*this);
    }
}

} // namespace Qel::Base
