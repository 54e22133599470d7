// Knows the districts and slots of the base scene, and clears districts.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/geometry.h"
#include "foundation/ordered_map.h"
#include "foundation/singleton.h"
#include "game/base/building_slot_type.h"
#include "game/base/map/district.h"
#include "game/economy/currency/currency_manager.h"

#include <string>
#include <string_view>

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Base {

class BuildingSlot;

/// Lives for the process. The base scene fills it as it starts, and CleanUp empties it before the save is read again.
/// At most one locked district is selected at a time.
class DistrictManager {
public:
    static DistrictManager& Instance() { return Singleton<DistrictManager>(); }

    void RegisterDistrict(District& district);
    void RegisterBuildingSlot(BuildingSlot& slot);
    Ref<BuildingSlot> GetBuildingSlotBySaveID(std::string_view saveId) const;
    const OrderedMap<std::string, Ref<District>>& GetDistricts() const { return AllDistrictRegistry; }

    void IncreaseUnlockedDistrictCount() { ++UnlockedDistrictCount; }
    void DecreaseUnlockedDistrictCount();
    int GetUnlockedDistrictCount() const { return UnlockedDistrictCount; }

    /// Raises the clear offer at a screen point, or over a world point.
    void SelectLockedDistrict(District& district, Vec3 position, bool useWorldPos);
    /// Also tells the offer and the floating controls to close when nothing was selected.
    void DeselectActive();
    Ref<District> GetSelectedDistrict() const { return CurrentSelectedDistrict; }

    /// Food first; both are there, also at 0.
    Currency::CurrencyAmounts GetDistrictClearCosts(const District& district) const;
    /// The selected one, for its price. Does nothing that cannot be paid.
    void ClearDistrict();

    bool HasDistrictForCouncilLevel(int nextCoucilLvl) const;
    bool HasAvailableSlotsFor(const GameData::BuildingData& data) const;
    /// The first locked one, unless a later one needs a lower council and has its neighbours cleared.
    Ref<District> GetFirstValidDistrictToClear() const;
    /// Clears a district for free when no cleared one has room.
    Ref<BuildingSlot> GetEmptyBuildingSlotForTutorial(BuildingSlotType type) const;

    void CleanUp();

private:
    OrderedMap<std::string, Ref<BuildingSlot>> BuildingSlots;
    OrderedMap<std::string, Ref<District>> AllDistrictRegistry;
    Ref<District> CurrentSelectedDistrict;
    int UnlockedDistrictCount = 0;
};

} // namespace Qel::Base
