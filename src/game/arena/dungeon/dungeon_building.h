// The dungeon's gate, which holds the run and its party.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/base_combat_party.h"
#include "game/core/audio/loop_types.h"

namespace Qel::Base {

// TODO(dungeon): only what the buildings call is here so far.
class DungeonBuilding : public BaseBuilding, public BaseCombatParty {
public:
    DungeonBuilding() : BaseCombatParty({"add_hero_dungeon", "delete_hero_dungeon", "clear_all_dungeon"}) {}

    BuildingType GetBuildingType() const override { return BuildingType::Dungeon; }
    AmbientType GetAmbientType() const override { return AmbientType::Dungeon; }

    /// Ends a run that belongs to an event which is over, and starts the current event's.
    void CheckRunExpired() {} // TODO(dungeon)
};

} // namespace Qel::Base
