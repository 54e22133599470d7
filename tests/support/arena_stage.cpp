/*
 * Builds a PvP fight under a new "Arena" object in a fixed order: opponent, root, spawner, slots,
 * then the fight itself. The opponent and the active combat type are shared state that outlasts
 * the call, so a later test finds them as this one left them.
 */
#include "support/arena_stage.h"

#include "engine/scene/scene_object.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_combat_manager.h"
#include "game/arena/pvp_player.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_self_play.h"

namespace Qel::Testing {

PvP::PvPCombatManager& StageArenaFight(std::shared_ptr<PvP::PvPPlayer> opponent, Ref<SceneObject>& root)
{
    using Combat::CombatManagerSpawner;
    PvP::MatchmakingManager::Instance().CurrentOpponent = std::move(opponent);
    SceneObject& stage = SceneObject::Create("Arena");
    root = stage;
    // The fight is added by hand, once its slots are there.
    CombatManagerSpawner::SetActiveCombatType(CombatManagerSpawner::CombatTypes::None);
    auto& spawner = stage.AddComponent<CombatManagerSpawner>();
    CombatManagerSpawner::SetActiveCombatType(CombatManagerSpawner::CombatTypes::PvP);
    Combat::CombatSelfPlay::AddSlots(spawner, stage);
    // The cast is not checked at run time: it relies on the PvP type yielding a PvPCombatManager.
    return *static_cast<PvP::PvPCombatManager*>(spawner.SpawnCombatManager(CombatManagerSpawner::CombatTypes::PvP));
}

} // namespace Qel::Testing
