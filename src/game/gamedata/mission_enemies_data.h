// Groups of enemies, and which of them may fill each wave of a mission.
#pragma once

#include "game/gamedata/data_parser.h"
#include "game/missions/enemy_wave_data.h"

namespace Qel::GameData {

struct MissionEnemiesData {
    /// Real waves count from 1.
    static constexpr int ApplicableToAllWavesId = 0;

    /// Entries of the form "id", "id:level" or "id:level:T", where T marks the enemy that taunts.
    std::string EnemiesString;
    std::string WaveIdsString;
    /// Among the groups that fit a wave, only those of the highest priority are offered.
    int Priority = 0;
    QEL_JSON(JsonAs("Enemies", EnemiesString), JsonAs("WaveIds", WaveIdsString), Priority)

    std::vector<Missions::EnemyWaveData> Enemies;
    std::vector<int> WaveIds;

    /// The group of a wave that no other fits.
    static const std::shared_ptr<MissionEnemiesData>& Empty();

    void Initialize();
};

class MissionEnemiesDataParser : public DictionaryDataParser<MissionEnemiesData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

/// The choice of groups for one wave of one mission.
struct EnemyWaveSetup {
    EnemyWaveSetup(int waveId, const DataList<MissionEnemiesData>& fullListOfWaves);

    std::shared_ptr<MissionEnemiesData> GetRandomWave() const;

    int Id = 0;
    /// Never empty. A group that the mission lists twice is here twice.
    DataList<MissionEnemiesData> AvailableWaves;

private:
    /// Keeps the groups of the highest priority that apply to the wave.
    void SetupDataList(int waveId, const DataList<MissionEnemiesData>& fullListOfWaves);
};

} // namespace Qel::GameData
