// The messages of a fight.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/geometry.h"

#include <memory>
#include <string>

namespace Qel::Combat {
class CombatCharacter;
enum class MoveSlot : int;
} // namespace Qel::Combat
namespace Qel::GameData {
struct StatusEffectData;
}

namespace Qel::Events {

struct MissionStarted {
    std::string missionId;
};

/// A hero's turn is ready for input.
struct PlayerTurnStarted {};

/// Sent for each usable move when a hero's turn starts.
struct PlayerActionReady {
    Combat::MoveSlot actionType{};
};

/// A fighter of either side has begun a move.
struct PlayerActionUsed {
    Combat::MoveSlot actionType{};
};

struct CombatActionInspected {};

struct EnemyTargetSelected {};

struct ShowCombatTarget {
    bool Show = false;
    Ref<Combat::CombatCharacter> Target;
};

struct ShowFloatingCombatText {
    Vec3 Position{};
    std::string Text;
    bool Damage = false;
    bool Critical = false;
    bool Player = false;
    bool Heal = false;
    bool Resisted = false;
    std::shared_ptr<GameData::StatusEffectData> EffectData;
};

struct OnStatusEffectApplied {
    /// The status harms its bearer, as a poison or a slow does, rather than strengthening it.
    bool Ailment = false;
};

struct OnCombatHeroDied {
    std::string HeroId;
};

struct OnTauntsEnded {};

/// False while a panel covers the fight and pauses it.
struct CombatUIShow {
    bool Show = false;
};

} // namespace Qel::Events
