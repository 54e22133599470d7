// The player's level and experience.
#pragma once

namespace Qel::Player {

// TODO(player level): only what the tables ask for is here so far.
class PlayerLevelManager {
public:
    static PlayerLevelManager& Instance();

    void AddExperienceForOldSaves() {}
    int GetLevel() const { return 0; }
    int GetExperienceRequiredToReachLevel(int /*level*/) const { return 0; }
};

} // namespace Qel::Player
