/*
 * Ties a plot to the save: `SaveId` is the key of its building, and `IsOccupied` remembers whether
 * there is one. `OnCreated` reads that flag, and `Start` relies on it to have the building loaded.
 * `PlaceBuilding` and `Free` change the flag and the save together, and the mark and the taps
 * follow the flag.
 */
#include "game/base/map/building_slot.h"

#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::Base {

void BuildingSlot::PlaceBuilding(std::shared_ptr<BaseBuilding> building)
{
    SaveData::Instance().WriteData(SaveId, std::move(building));
    IsOccupied = true;
}

void BuildingSlot::Free()
{
    IsOccupied = false;
    SaveData::Instance().DeleteBuildingData(SaveId);
}

std::shared_ptr<BaseBuilding> BuildingSlot::GetBuildingAtSlot() const
{
    return IsOccupied ? SaveData::Instance().ReadDataBuilding(SaveId) : nullptr;
}

void BuildingSlot::OnCreated()
{
    IsOccupied = SaveData::Instance().ContainsBuilding(SaveId);
    DisplaySlotEffect(SlotState::Hidden);
}

void BuildingSlot::Start()
{
    if (IsOccupied) {
        BuildingManager::Instance().LoadBuilding(SaveId, *this);
    }
}

void BuildingSlot::DisplaySlotEffect(SlotState state)
{
    // An occupied slot stays hidden whatever state is asked for.
    const bool shown = state != SlotState::Hidden && !IsOccupied;
    if (MeshRenderer) {
        MeshRenderer->SetEnabled(shown);
    }
    if (Collider) {
        // `Unavailable` and `CantBuild` show a tinted mark but take no taps.
        Collider->SetEnabled(shown && state == SlotState::Available);
    }
    if (!shown || !MeshRenderer) {
        return;
    }
    const Settings::ColorSettings& colors = GameSettingsHolder::Instance().ColorSettings;
    switch (state) {
    case SlotState::Available:
        MeshRenderer->Tint = colors.BuilingSlotActiveColor;
        break;
    case SlotState::Unavailable:
        MeshRenderer->Tint = colors.BuildingSlotInactiveColor;
        break;
    default:
        MeshRenderer->Tint = colors.BuildingSlotCantBuildColor;
        break;
    }
}

bool BuildingSlot::IsShownAvailable() const
{
    // Read from the collider, as it is enabled for `Available` alone; a slot without one answers
    // false.
    return Collider && Collider->IsEnabled();
}

void BuildingSlot::OnPointerClick(const PointerEvent&)
{
    if (!IsOccupied) {
        BuildingManager::Instance().SlotSelected(*this);
    }
}

} // namespace Qel::Base
