// The root of the combat scene: its fighter slots, its timings, the view that draws it, and the kind of fight that it
// is to hold.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "foundation/enum_names.h"
#include "foundation/singleton.h"

#include <vector>

namespace Qel::Combat {

class CombatCharacter;
class CombatManager;
class ICombatView;

class CombatManagerSpawner : public Component {
public:
    QEL_NESTED_ENUM(CombatTypes, Mission, PvP, Dungeon, TimedEvent, None = 99);

    /// Set by whoever starts a fight, and None again once the base has applied its result.
    static CombatTypes ActiveCombatType() { return Singleton<ActiveCombat>().Type; }
    static void SetActiveCombatType(CombatTypes type) { Singleton<ActiveCombat>().Type = type; }

    /// Adds the manager for the active kind of fight; none for None.
    void OnCreated() override;
    /// The same for a given kind, for a fight that is built by hand.
    CombatManager* SpawnCombatManager(CombatTypes type);

    /// Heroes' and enemies' slots, in the order that every rule of the fight walks.
    std::vector<Ref<CombatCharacter>> Characters;
    /// Null in a fight that nobody watches. The view sets and clears it itself.
    ICombatView* View = nullptr;
    Ref<Combat::CombatManager> CombatManager;

    // In seconds
    float ShowEndUIDElay = 1.5f;
    float EndFadeDuration = 1;
    float ReactionNextTurnDelay = 0.2f;
    float WaveChangeDelay = 1.5f;

private:
    struct ActiveCombat {
        CombatTypes Type = CombatTypes::None;
    };
};

} // namespace Qel::Combat
