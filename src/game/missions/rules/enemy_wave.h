// The enemies that one attempt at a mission meets, wave by wave.
#pragma once

#include "game/missions/enemy_wave_data.h"

#include <memory>
#include <vector>

namespace Qel::GameData {
struct MissionEnemiesData;
}

namespace Qel::Missions {

class EnemyWave {
public:
    using EnemyWaveData = Missions::EnemyWaveData;

    /// A wave without enemies.
    EnemyWave();
    explicit EnemyWave(std::shared_ptr<GameData::MissionEnemiesData> enemiesData);

    const std::vector<EnemyWaveData>& GetEnemies() const;

private:
    std::shared_ptr<GameData::MissionEnemiesData> EnemiesData;
};

/// The one group drawn for each wave, out of those that GameData::EnemyWaveSetup allows.
class EnemyWaveSetup {
public:
    explicit EnemyWaveSetup(int waveCount);

    /// Waves are numbered from 1, as in the tables.
    void SetWave(int waveNumber, EnemyWave wave);
    /// Positions count from 0, as in a fight.
    const EnemyWave& GetWave(int position) const;
    int GetCount() const { return static_cast<int>(enemyWaves.size()); }

private:
    std::vector<EnemyWave> enemyWaves;
};

} // namespace Qel::Missions
