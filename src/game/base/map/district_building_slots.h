// The plots of one district, and which of them may take a building of a given size.
#pragma once

#include "engine/scene/component.h"
#include "game/base/map/building_slot.h"

#include <vector>

namespace Qel::Base {

/// The list starts with the big slots; then come four small slots for each big one, on the same ground: those of big
/// slot i are at BigSlotCount + 4i + j. A building on either covers the ground of the other.
class DistrictBuildingSlots : public Component {
public:
    static constexpr int SmallSlotsPerBig = 4;

    std::vector<Ref<BuildingSlot>> BuildingSlots;
    int BigSlotCount = 0;

    int Count() const { return static_cast<int>(BuildingSlots.size()); }

    void ShowValidSlotsForSmall();
    void ShowValidSlotsForBig();
    /// Every slot whose size has the bits of `type`; with Any, every slot.
    void DisplayBuildSlots(BuildingSlotType type, BuildingSlot::SlotState state);
    bool HasValidSlot(BuildingSlotType type) const;
    /// The first that fits, walking the big slots in order; null when none does.
    Ref<BuildingSlot> GetEmptyBuildingSlot(BuildingSlotType type) const;
    /// Every second big slot.
    std::vector<Vec3> ParticleSpawnPositions() const;

private:
    BuildingSlot& Big(int index) const { return *BuildingSlots.at(index); }
    BuildingSlot& Small(int big, int index) const
    {
        return *BuildingSlots.at(BigSlotCount + SmallSlotsPerBig * big + index);
    }
    bool AreAllSmallFree(int big) const;
};

} // namespace Qel::Base
