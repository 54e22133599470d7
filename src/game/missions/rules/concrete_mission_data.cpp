/*
 * Draws the enemies and the reward for one attempt at a mission and bundles them with the server
 * time. PrepareData runs the draws, and the small static helpers each fetch one piece from the
 * mission's data.
 */
#include "game/missions/rules/concrete_mission_data.h"

#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/mission.h"

namespace Qel::Missions {

std::shared_ptr<ConcreteMissionData>
ConcreteMissionFactory::PrepareData(const std::shared_ptr<Mission>& sourceMission) const
{
    // The waves need a statement of their own: C++ leaves the order of a call's arguments open, so
    // drawing them beside SelectReward could swap the draws.
    EnemyWaveSetup waveSetup = SetupWaves(*sourceMission);
    return std::make_shared<ConcreteMissionData>(sourceMission, SelectReward(*sourceMission), std::move(waveSetup),
                                                 PlayfabManager::Instance().ServerTime);
}

EnemyWaveSetup ConcreteMissionFactory::SetupWaves(const Mission& sourceMission)
{
    EnemyWaveSetup setup(sourceMission.Data->WaveCount);
    // Wave ids start at 1, so a WaveCount of 3 draws waves 1, 2 and 3.
    for (int waveId = 1; waveId <= setup.GetCount(); ++waveId) {
        setup.SetWave(waveId, EnemyWave(GetRandomEnemyWaveForMission(waveId, *sourceMission.Data)));
    }
    return setup;
}

std::shared_ptr<IMissionRewardSet> ConcreteMissionFactory::SelectReward(const Mission& sourceMission)
{
    const GameData::MissionData& data = *sourceMission.Data;
    // Only the ordinary set is drawn; the first-time rewards come straight from the data.
    // KeepDecidedResult later searches the mission's Rewards for the drawn set, so it must be one
    // of them.
    return std::make_shared<MissionRewardSet>(GetRandomRewardForMission(data), data.FirstTimeRewards);
}

std::shared_ptr<GameData::MissionEnemiesData>
ConcreteMissionFactory::GetRandomEnemyWaveForMission(int waveId, const GameData::MissionData& data)
{
    return data.GetSetupForWave(waveId).GetRandomWave();
}

std::shared_ptr<GameData::MissionRewardsSet>
ConcreteMissionFactory::GetRandomRewardForMission(const GameData::MissionData& data)
{
    return data.GetRandomRewardSet();
}

} // namespace Qel::Missions
