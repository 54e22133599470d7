/*
 * Times a batch of automatic fights as a whole. The missions are gathered once, outside the
 * timing; each fight then takes the next mission in turn, draws a random party and plays to an
 * outcome. The fight's number seeds both the party and the play.
 */
#include "engine/assets/content.h"
#include "game/combat/managers/combat_self_play.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "services/backend/title_content.h"

#include "shipped_tables.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

constexpr int FightCount = 2000;

/// Two thousand seeded fights of random parties against the campaign's missions, with nobody watching.
void SelfPlayedFights(benchmark::State& state)
{
    Bench::LoadShippedTables();
    std::vector<std::shared_ptr<Missions::Mission>> missions;
    for (const auto& [id, chapter] : Missions::MissionManager::Instance().Chapters) {
        for (const auto& mission : chapter->Missions) {
            // Loot missions are left out of the rotation.
            if (mission->Data->GetType() != GameData::MissionType::Loot) {
                missions.push_back(mission);
            }
        }
    }
    const int maxLevel = GameData::Configuration().MaxHeroLevel;
    for (auto _ : state) {
        int ended = 0;
        for (int fight = 0; fight < FightCount; ++fight) {
            // Wraps round the missions: with 30 of them, fight 64 plays number 4. At least one has
            // to be there.
            const auto& mission = missions[static_cast<std::size_t>(fight) % missions.size()];
            const auto outcome =
                Combat::CombatSelfPlay::Play(mission, Combat::CombatSelfPlay::RandomParty(fight, maxLevel), fight);
            // A result below zero is left out of the "ended" counter.
            ended += outcome.Result >= 0 ? 1 : 0;
        }
        state.counters["ended"] = ended;
    }
}
// One pass is already two thousand fights, so the library is told not to repeat it.
BENCHMARK(SelfPlayedFights)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace Qel
