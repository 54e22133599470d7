// An area of the base map, whose slots can be built on once it has been cleared.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/base/building_slot_type.h"
#include "game/gamedata/district_data.h"

#include <string>
#include <vector>

namespace Qel {
class HitArea;
class SpriteRenderer;
} // namespace Qel

namespace Qel::Base {

class BuildingSlot;
class DistrictBuildingSlots;

/// Locked districts lie under the Gloam and rubble, and a tap on one offers to clear it. Whether it is cleared is
/// decided when the scene starts, from its row or its saved flag, and changes only through Clear.
class District : public Component, public ClickHandler {
public:
    Ref<DistrictBuildingSlots> BuildingSlots;
    /// Of its row in the districts table.
    std::string Id;
    /// Of its cleared flag in the save, and in DistrictManager.
    std::string SaveId;
    std::vector<Ref<District>> Neighbors;
    Ref<SceneObject> RubbleParent;
    /// The Gloam over the ground while it is locked.
    Ref<SpriteRenderer> MainRenderer;
    Ref<SpriteRenderer> SelectedVisuals;
    Ref<HitArea> Collider;
    /// The middle of its ground, in the world.
    Vec3 Centre{0, 0, 0};
    bool IsUnlocked = false;

    int SlotCount() const;
    const GameData::DistrictData& DistrictData() const { return Data; }
    int CouncilLevelRequired() const { return Data.CouncilLevel; }

    void ShowUnlocked(bool animate);
    bool AreNeighborsCleared() const;
    void Select(bool active);
    /// For free, and saved. The clear price of the others rises only from the next start of the scene.
    void Clear();
    bool HasSpaceFor(BuildingSlotType type) const;
    Ref<BuildingSlot> GetEmptyBuildingSlot(BuildingSlotType type) const;
    std::vector<Vec3> GetParticleSpawnPoints() const;
    /// Neighbours, council and purse all allow it now.
    bool CanBeClearedNow() const;

    void OnCreated() override;
    void OnDestroyed() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnShowSlots(BuildingSlotType type);

    GameData::DistrictData Data;
    bool IsRegistered = false;
};

} // namespace Qel::Base
