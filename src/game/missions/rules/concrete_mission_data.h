// One attempt at a mission: the enemies and the rewards that were drawn for it. Nothing of it is saved.
#pragma once

#include "foundation/date_time.h"
#include "game/missions/rules/enemy_wave.h"

#include <memory>

namespace Qel::GameData {
class MissionData;
struct MissionRewardsSet;
} // namespace Qel::GameData

namespace Qel::Missions {

class IMissionRewardSet;
class Mission;

struct ConcreteMissionData {
    std::weak_ptr<Missions::Mission> Mission;
    std::shared_ptr<IMissionRewardSet> Reward;
    EnemyWaveSetup WaveSetup;
    /// The server time of the draw.
    DateTime StartTime;
};

/// Draws from the shared random source in a fixed order, on which seeded dungeon floors rely: each wave from the first,
/// then the reward set.
class ConcreteMissionFactory {
public:
    std::shared_ptr<ConcreteMissionData> PrepareData(const std::shared_ptr<Mission>& sourceMission) const;

private:
    static EnemyWaveSetup SetupWaves(const Mission& sourceMission);
    static std::shared_ptr<IMissionRewardSet> SelectReward(const Mission& sourceMission);
    static std::shared_ptr<GameData::MissionEnemiesData>
    GetRandomEnemyWaveForMission(int waveId, const GameData::MissionData& data);
    static std::shared_ptr<GameData::MissionRewardsSet> GetRandomRewardForMission(const GameData::MissionData& data);
};

} // namespace Qel::Missions
