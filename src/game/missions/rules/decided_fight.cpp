// A fight of the story, of a timed event or of a dungeon floor is kept in the save the moment it is decided, won or
// lost, and is applied when the base comes back after it. A game closed, killed or paused on the result screen applies
// it at its next start instead, so the food it cost is never spent for nothing, a floor won stays won, and the fallen
// of a defeat lie in the infirmary. The result is applied once: its record goes with what it pays in one upload.
#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>
#include <memory>

namespace Qel::Missions {
namespace {

/// The mission, its stars, which of its reward sets the attempt drew, and whether the advert doubled it. For a floor
/// of the dungeon, also the floor and the run's seed, so that it is credited to that run only, and once.
struct DecidedFight {
    std::string Mission;
    int Stars = 0;
    int RewardSet = 0;
    bool Extra = false;
    int Floor = -1;
    int DungeonSeed = 0;
    /// An auto-win, whose rewards are granted as a skipped fight's.
    bool Skipped = false;
    QEL_JSON(Mission, Stars, RewardSet, Extra, Floor, DungeonSeed, Skipped)
};

/// The dungeon, while the mission is the floor that it is fighting.
std::shared_ptr<Base::DungeonBuilding> FightingDungeon(const Mission& mission)
{
    auto gate = Base::BuildingManager::GetDungeonBuilding();
    return gate && gate->GetActiveMission().get() == &mission ? gate : nullptr;
}

} // namespace

void MissionManager::KeepDecidedResult(const Mission& mission, bool skipped)
{
    const auto& attempt = mission.CurrentAttempt;
    if (!attempt || !attempt->Reward) {
        return;
    }
    const auto& sets = mission.Data->Rewards;
    const auto drawn = std::ranges::find(sets, attempt->Reward->GetRewardDataOrdinary());
    if (drawn == sets.end()) {
        return;
    }
    DecidedFight fight{mission.GetId(), mission.MissionResult, static_cast<int>(drawn - sets.begin()),
                       mission.ExtraReward};
    fight.Skipped = skipped;
    if (const auto gate = FightingDungeon(mission)) {
        fight.Floor = gate->GetMissionIndex();
        fight.DungeonSeed = gate->GetDungeonSeed();
    }
    SaveData::Instance().WriteData(DecidedFightSaveKey, WriteJson(fight));
    PersistentGameState::Instance().TriggerSync();
}

void MissionManager::KeepDefeat()
{
    if (CurrentMission) {
        CurrentMission->SetMissionResult(0);
        KeepDecidedResult(*CurrentMission);
    }
}

void MissionManager::ForgetDecidedResult()
{
    SaveData::Instance().DataString.erase(DecidedFightSaveKey);
}

void MissionManager::ApplyKeptResult()
{
    const std::string kept = SaveData::Instance().ReadDataAsString(DecidedFightSaveKey);
    if (kept.empty()) {
        return;
    }
    ForgetDecidedResult();
    try {
        const auto fight = ParseJson<DecidedFight>(kept);
        const auto mission = GetMissionById(fight.Mission);
        const auto& sets = mission->Data->Rewards;
        if (fight.RewardSet < 0 || fight.RewardSet >= static_cast<int>(sets.size())) {
            throw JsonError("no such reward set");
        }
        const auto rewards = std::make_shared<MissionRewardSet>(sets[static_cast<std::size_t>(fight.RewardSet)],
                                                                mission->Data->FirstTimeRewards);
        mission->CurrentAttempt = std::make_shared<ConcreteMissionData>(mission, rewards, EnemyWaveSetup(0),
                                                                        PlayfabManager::Instance().ServerTime);
        mission->ExtraReward = fight.Extra;
        CurrentMission = mission;
        if (fight.Skipped) {
            FinishAutoWin(fight.Stars);
        } else if (fight.Floor < 0) {
            CompleteMission(fight.Stars);
        } else {
            ApplyKeptFloor(mission, fight.Stars, fight.Floor, fight.DungeonSeed);
        }
    } catch (const std::exception& error) {
        DebugLogger::Log("The fight that was decided before the game ended cannot be applied: " +
                         std::string(error.what()));
    }
    PersistentGameState::Instance().TriggerSync();
}

void MissionManager::ApplyKeptFloor(const std::shared_ptr<Mission>& mission, int stars, int floor, int seed)
{
    // The rewards of the floor's pass, as its briefing and win screen showed them.
    mission->Data->ModifyRewards(Base::DungeonBuilding::GetRewardScale(floor));
    const auto gate = Base::BuildingManager::GetDungeonBuilding();
    // A run that has started afresh since, or that has gone on past the floor, is not the one that won it.
    const bool sameRun =
        gate && gate->HasStarted() && gate->GetDungeonSeed() == seed && gate->GetMissionIndex() == floor;
    CompleteMission(stars);
    if (sameRun) {
        gate->EndKeptMission(mission);
    } else {
        mission->Data->ModifyRewards(1.0f);
    }
}

} // namespace Qel::Missions
