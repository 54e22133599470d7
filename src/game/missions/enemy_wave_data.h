// One enemy of a wave.
#pragma once

#include <string>

namespace Qel::Missions {

struct EnemyWaveData {
    std::string Id;
    int Level = 0;
    /// This is the enemy that trades the wave's taunt.
    bool TauntTarget = false;

    bool operator==(const EnemyWaveData&) const = default;
};

} // namespace Qel::Missions
