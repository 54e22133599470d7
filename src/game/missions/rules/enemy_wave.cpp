/*
 * Keeps the group drawn for each wave; writers count waves from 1 and readers count positions from
 * 0.
 */
#include "game/missions/rules/enemy_wave.h"

#include "game/gamedata/mission_enemies_data.h"

#include <algorithm>

namespace Qel::Missions {

EnemyWave::EnemyWave() : EnemyWave(GameData::MissionEnemiesData::Empty()) {}

EnemyWave::EnemyWave(std::shared_ptr<GameData::MissionEnemiesData> enemiesData) : EnemiesData(std::move(enemiesData)) {}

const std::vector<EnemyWaveData>& EnemyWave::GetEnemies() const
{
    return EnemiesData->Enemies;
}

// A negative count becomes 0 before the cast, which would otherwise wrap it to a huge size.
EnemyWaveSetup::EnemyWaveSetup(int waveCount) : enemyWaves(static_cast<std::size_t>(std::max(waveCount, 0))) {}

void EnemyWaveSetup::SetWave(int waveNumber, EnemyWave wave)
{
    // Wave 1 goes to slot 0; wave 0 wraps around and makes at() throw std::out_of_range.
    enemyWaves.at(static_cast<std::size_t>(waveNumber - 1)) = std::move(wave);
}

const EnemyWave& EnemyWaveSetup::GetWave(int position) const
{
    return enemyWaves.at(static_cast<std::size_t>(position));
}

} // namespace Qel::Missions
