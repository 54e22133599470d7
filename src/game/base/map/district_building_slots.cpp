/*
 * Marks and hands out the plots of a district, keeping a big slot and the small ones on its ground
 * from being offered against each other. The two ShowValid methods and DisplayBuildSlots only
 * change the marks, while GetEmptyBuildingSlot, which HasValidSlot relies on, reads occupancy
 * alone. Nothing here sets IsOccupied, so asking twice gives the same slot until other code fills
 * it.
 */
#include "game/base/map/district_building_slots.h"

namespace Qel::Base {

using SlotState = BuildingSlot::SlotState;

void DistrictBuildingSlots::ShowValidSlotsForSmall()
{
    for (int i = BigSlotCount; i < Count(); ++i) {
        BuildingSlots[i]->DisplaySlotEffect(SlotState::Available);
    }
    // Runs after the loop above on purpose: it takes back the Available mark from the small slots
    // under an occupied big one. In the other order they would end up shown as open.
    for (int big = 0; big < BigSlotCount; ++big) {
        Big(big).DisplaySlotEffect(SlotState::Hidden);
        if (Big(big).IsOccupied) {
            for (int j = 0; j < SmallSlotsPerBig; ++j) {
                Small(big, j).DisplaySlotEffect(SlotState::Hidden);
            }
        }
    }
}

void DistrictBuildingSlots::ShowValidSlotsForBig()
{
    for (int i = BigSlotCount; i < Count(); ++i) {
        BuildingSlots[i]->DisplaySlotEffect(SlotState::Hidden);
    }
    for (int big = 0; big < BigSlotCount; ++big) {
        Big(big).DisplaySlotEffect(AreAllSmallFree(big) ? SlotState::Available : SlotState::Hidden);
    }
}

void DistrictBuildingSlots::DisplayBuildSlots(BuildingSlotType type, BuildingSlot::SlotState state)
{
    for (const Ref<BuildingSlot>& slot : BuildingSlots) {
        if (type == BuildingSlotType::Any || HasSlotFlags(slot->Type, type)) {
            slot->DisplaySlotEffect(state);
        }
    }
}

bool DistrictBuildingSlots::HasValidSlot(BuildingSlotType type) const
{
    return GetEmptyBuildingSlot(type) != nullptr;
}

Ref<BuildingSlot> DistrictBuildingSlots::GetEmptyBuildingSlot(BuildingSlotType type) const
{
    for (int big = 0; big < BigSlotCount; ++big) {
        if (Big(big).IsOccupied) {
            continue;
        }
        // A big building needs all of its ground, so one occupied small slot rules the whole big
        // slot out.
        if (!IsSmallSlot(type)) {
            if (AreAllSmallFree(big)) {
                return Big(big);
            }
            continue;
        }
        for (int j = 0; j < SmallSlotsPerBig; ++j) {
            // With two big slots, the first occupied and the second holding one building on its
            // small slot 0, the search returns small slot 1 of the second, list index 2 + 4 + 1 =
            // 7.
            if (!Small(big, j).IsOccupied) {
                return Small(big, j);
            }
        }
    }
    return nullptr;
}

std::vector<Vec3> DistrictBuildingSlots::ParticleSpawnPositions() const
{
    std::vector<Vec3> positions;
    for (int big = 0; big < BigSlotCount; big += 2) {
        positions.push_back(Big(big).GetObject().GetPosition());
    }
    return positions;
}

bool DistrictBuildingSlots::AreAllSmallFree(int big) const
{
    for (int j = 0; j < SmallSlotsPerBig; ++j) {
        if (Small(big, j).IsOccupied) {
            return false;
        }
    }
    return true;
}

} // namespace Qel::Base
