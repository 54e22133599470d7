// One effect of an ability. Statuses are named by their ids; an empty id means none.
#pragma once

#include "foundation/json_fields.h"
#include "game/combat/ability_value.h"
#include "game/combat/faction.h"

#include <string>

namespace Qel::GameData {

struct AbilityComponent {
    // Description tags spell these names exactly, as in Damage.Value, so a rename here must be
    // carried into the texts.
    QEL_NESTED_ENUM(ComponentType, None, Damage, ApplyStatus, StealBuff, ReduceCooldown, Drain, RemoveBuff,
                    RemoveAllBuff, RemoveAllDebuff, RemoveDebuff, SacrificeHealth, Heal, TransformDebuffs, Spawn);
    QEL_NESTED_ENUM(ComponentTarget, Target, Self, Other, AllEnemies, RandomEnemy, AllAllies, Adjacent, TwoRandomAllies,
                    OtherAllies, LowestAlly, EmptySlots);
    QEL_NESTED_ENUM(HealthCondition, None, LowerThanTarget, HigherThanTarget);
    /// Flags. In the table they are a number, or names with commas between them.
    QEL_NESTED_ENUM(DamageModifiers, None, IgnoreTaunt = 1, IgnoreArmour = 2, AlwaysCrit = 4, Unblockable = 8,
                    Undodgeable = 16);

    ComponentType Type{};
    ComponentTarget Target{};
    int SelectedAdjacentTargets = 0;
    DamageModifiers Modifiers{};
    // Depends on the rank: descriptions show GetValue(rank) as a percentage without its sign.
    Combat::AbilityValue Value;
    // The tooltip explains it only for ApplyStatus, but the two status conditions below for every
    // type.
    std::string Status;
    Combat::Faction FactionCondition{};
    float TargetHealthBellow = 0;
    Combat::AbilityValue Chance;
    std::string StatusCondition;
    Combat::AbilityValue IgnoreArmour;
    HealthCondition SelfHealthCondition{};
    // Unlike the values above, the same at every rank.
    int Count = 0;
    bool IsPermanent = false;
    Combat::AbilityValue AddCritChance;
    std::string SelfStatusCondition;
    std::string SpawnIds;
    int SpawnLevelModifier = 0;
    QEL_JSON(Type, Target, SelectedAdjacentTargets, Modifiers, Value, Status, FactionCondition, TargetHealthBellow,
             Chance, StatusCondition, IgnoreArmour, SelfHealthCondition, Count, IsPermanent, AddCritChance,
             SelfStatusCondition, SpawnIds, SpawnLevelModifier)

    bool HasModifier(DamageModifiers modifier) const
    {
        // Tests for a shared bit. With Modifiers at 5, AlwaysCrit gives 5 & 4 = 4, so true, and
        // IgnoreArmour gives 5 & 2 = 0, so false. Asking for None is false whatever is set.
        return (static_cast<int>(Modifiers) & static_cast<int>(modifier)) != 0;
    }
};

// Joins flags through their numbers, so the result may be a value without a name of its own, such
// as 5.
constexpr AbilityComponent::DamageModifiers operator|(AbilityComponent::DamageModifiers left,
                                                      AbilityComponent::DamageModifiers right)
{
    return static_cast<AbilityComponent::DamageModifiers>(static_cast<int>(left) | static_cast<int>(right));
}

// Replaces what `modifiers` held before; an empty set of flags is None.
void ReadJsonValue(const Json& json, AbilityComponent::DamageModifiers& modifiers);

} // namespace Qel::GameData
