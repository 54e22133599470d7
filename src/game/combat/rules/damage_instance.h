// What one move does to one target, summed over the move's damage components.
#pragma once

namespace Qel::GameData {
struct AbilityComponent;
}

namespace Qel::Combat {

struct DamageInstance {
    /// `value` is the component's damage, after any critical multiplier.
    void Add(const GameData::AbilityComponent& component, int rank, float value);

    /// A multiple of the attacker's damage stat.
    float Damage = 0;
    bool Undodgeable = false;
    /// The share of the target's armour that counts.
    float ArmourModifier = 1;
    bool Unblockable = false;
    bool WasCrit = false;
    /// It leapt to this target from a neighbour.
    bool ChainDamage = false;
    float CritRoll = 0;
};

} // namespace Qel::Combat
