/*
 * Adds the combat manager that fits the kind of fight to the spawner's own object and links the
 * two to each other.
 */
#include "game/combat/managers/combat_manager_spawner.h"

#include "game/arena/pvp/pvp_combat_manager.h"
#include "game/combat/managers/mission_combat_manager.h"

namespace Qel::Combat {

void CombatManagerSpawner::OnCreated()
{
    SpawnCombatManager(ActiveCombatType());
}

Combat::CombatManager* CombatManagerSpawner::SpawnCombatManager(CombatTypes type)
{
    Combat::CombatManager* manager = nullptr;
    switch (type) {
    case CombatTypes::Mission:
        manager = &GetObject().AddComponent<MissionCombatManager>();
        break;
    case CombatTypes::Dungeon:
        manager = &GetObject().AddComponent<DungeonCombatManager>();
        break;
    case CombatTypes::TimedEvent:
        manager = &GetObject().AddComponent<TimedEventsCombatManager>();
        break;
    case CombatTypes::PvP:
        manager = &GetObject().AddComponent<PvP::PvPCombatManager>();
        break;
    // No manager is made, and the CombatManager reference stays as it was.
    case CombatTypes::None:
        return nullptr;
    }
    // Set only after AddComponent returns, so code that runs inside it cannot rely on Spawner yet.
    manager->Spawner = *this;
    CombatManager = *manager;
    return manager;
}

} // namespace Qel::Combat
