/*
 * Folds a move's damage components one at a time into a running total; a flag that one component
 * raises stays raised.
 */
#include "game/combat/rules/damage_instance.h"

#include "game/gamedata/ability_component.h"

#include <algorithm>

namespace Qel::Combat {

void DamageInstance::Add(const GameData::AbilityComponent& component, int rank, float value)
{
    using Modifier = GameData::AbilityComponent::DamageModifiers;
    Damage += value;
    Undodgeable = Undodgeable || component.HasModifier(Modifier::Undodgeable);
    Unblockable = Unblockable || component.HasModifier(Modifier::Unblockable);
    ChainDamage = ChainDamage || component.Target == GameData::AbilityComponent::ComponentTarget::Adjacent;
    // Ignored shares add up across components: 0.3 and then 0.5 leave 0.2, and the floor is 0.
    ArmourModifier = component.HasModifier(Modifier::IgnoreArmour)
                         ? 0
                         : std::max(0.0f, ArmourModifier - component.IgnoreArmour.GetValue(rank));
}

} // namespace Qel::Combat
