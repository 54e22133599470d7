// The root of the combat scene, and the kind of fight that it is to hold.
#pragma once

#include "engine/scene/component.h"
#include "foundation/enum_names.h"
#include "foundation/singleton.h"

namespace Qel::Combat {

// TODO(combat): only the kind of fight is here so far.
class CombatManagerSpawner : public Component {
public:
    QEL_NESTED_ENUM(CombatTypes, Mission, PvP, Dungeon, TimedEvent, None = 99);

    /// Set by whoever starts a fight, and None again once the base has applied its result.
    static CombatTypes GetActiveCombatType() { return Singleton<ActiveCombat>().Type; }
    static void SetActiveCombatType(CombatTypes type) { Singleton<ActiveCombat>().Type = type; }

private:
    struct ActiveCombat {
        CombatTypes Type = CombatTypes::None;
    };
};

} // namespace Qel::Combat
