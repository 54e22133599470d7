// A plot of the base map. The save holds its building under the plot's save id.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/base/building_slot_type.h"

#include <memory>
#include <string>

namespace Qel {
class HitArea;
class SpriteRenderer;
} // namespace Qel

namespace Qel::Base {

class BaseBuilding;

/// Sizes are sets of bits: a slot takes a row whose bits it has all. `Any` has none, so it counts as big.
constexpr bool HasSlotFlags(BuildingSlotType value, BuildingSlotType flags)
{
    return (static_cast<int>(value) & static_cast<int>(flags)) == static_cast<int>(flags) &&
           static_cast<int>(flags) != 0;
}
constexpr bool IsSmallSlot(BuildingSlotType type)
{
    return HasSlotFlags(type, BuildingSlotType::Small);
}

/// Shows its mark, and takes taps, only while the map asks it to and nothing stands on it. A tap hands the slot to
/// BuildingManager, which builds or moves there.
class BuildingSlot : public Component, public ClickHandler {
public:
    using SlotType = BuildingSlotType;
    enum class SlotState { Hidden, Available, Unavailable, CantBuild };

    void PlaceBuilding(std::shared_ptr<BaseBuilding> building);
    /// The save forgets the building.
    void Free();
    /// Null while the slot is free.
    std::shared_ptr<BaseBuilding> GetBuildingAtSlot() const;

    void DisplaySlotEffect(SlotState state);
    bool IsShownAvailable() const;

    void OnCreated() override;
    void Start() override;
    void OnPointerClick(const PointerEvent& event) override;

    SlotType Type = SlotType::Any;
    std::string SaveId;
    bool IsOccupied = false;

    /// The mark, and what takes the taps.
    Ref<SpriteRenderer> MeshRenderer;
    Ref<HitArea> Collider;
};

} // namespace Qel::Base
