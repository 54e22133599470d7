// Owns every mission and chapter.
#pragma once

namespace Qel::Missions {

// TODO(missions): only what the tables ask for is here so far.
class MissionManager {
public:
    static MissionManager& Instance();

    /// Whether some mission has an item among its aggregated rewards that is applicable now. Only the available
    /// chapters outside the dungeon and the arena count, each with its hard-mode twin, available or not.
    bool HasApplicableItemReward() const { return false; }
    int GetCompletedMissionsCount() const { return 0; }
};

} // namespace Qel::Missions
