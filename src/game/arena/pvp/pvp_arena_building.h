// The arena, which holds the attacking party and the player's season.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/core/audio/loop_types.h"

namespace Qel::Base {

// TODO(arena): only what the buildings call is here so far.
class PvPArenaBuilding : public BaseBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::Arena; }
    AmbientType GetAmbientType() const override { return AmbientType::GeneralBuilding; }

    /// Checks whether the season has ended, once the player's arena position has arrived.
    void CheckPvPExpiredAfterScoreUpdate() {} // TODO(arena)

    /// The rank, 0 to 5, that an arena score stands for.
    static int GetRankTierFromPoints(int /*points*/) { return 0; } // TODO(feature): the arena's tiers.
};

} // namespace Qel::Base
