/*
 * Finds the next district before the popup closes, then passes it by value to a timer that the
 * district itself owns, so the offer does not depend on the popup.
 */
#include "game/base/map/no_free_district.h"

#include "foundation/timer.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district.h"
#include "game/base/map/district_manager.h"

namespace Qel::UI {

void NoFreeDistrict::ShowDistrict()
{
    const Ref<Base::District> district = Base::DistrictManager::Instance().GetFirstValidDistrictToClear();
    Close();
    // When no locked district is left, closing the popup is all that happens.
    if (!district) {
        return;
    }
    if (Base::CameraControl* camera = Base::CameraControl::Find()) {
        camera->FocusOnBuilding(Base::BuildingType::Council, district->Centre);
    }
    // The popup is gone by then, so the district times it.
    constexpr double OfferDelay = 0.5;
    Timer::After(*district, OfferDelay, [district] {
        Base::DistrictManager::Instance().SelectLockedDistrict(*district, district->Centre, /*useWorldPos*/ true);
    });
}

} // namespace Qel::UI
