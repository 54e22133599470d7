// One passive effect of a perk. Numbers are ratios; statuses are named by their ids, and an empty id means none.
#pragma once

#include "foundation/json_fields.h"
#include "game/combat/faction.h"
#include "game/gamedata/enums/class_type.h"

#include <string>

namespace Qel::GameData {

// Plain table data, held in PerkData::Components. Both the description's texts and the tooltip's
// statuses are derived from these fields.
struct PerkComponent {
    QEL_NESTED_ENUM(ComponentType, None, Damage, ApplyStatus, ImmuneToStatus, StatusExtraTurn, Armour, Resistance,
                    CriticalDamage, DamageReduction, Dodge, IgnoreTaunt, Block, Health, Critical, TriggerAbility);
    QEL_NESTED_ENUM(TriggerCondition, None, OnHit, OnStatus, OnDamaged, OnCharacterKilled, OnStart, OnDeath);

    ComponentType Type{};
    TriggerCondition Trigger{};
    float Value = 0;
    std::string Status;
    Combat::Faction FactionCondition{};
    float TargetHealthBellow = 0;
    // In descriptions a 1 here or in TargetHealthBellow adds no text; another value, 0 included,
    // takes up a placeholder.
    float Chance = 0;
    std::string StatusCondition;
    std::string SelfStatusCondition;
    // This id and the three ForEach ids reach the tooltip but add nothing to the description's
    // values.
    std::string OnStatus;
    std::string ForEachAllyWithStatus;
    std::string ForEachEnemyWithStatus;
    std::string ForEachStatus;
    std::string TriggerStatus;
    bool ApplyToTeam = false;
    bool ApplyToClass = false;
    bool OneTimeUse = false;
    // Read for texts and for GetAffectedClass only when ApplyToClass is set. The type is qualified
    // because the member has the same name.
    GameData::ClassType ClassType{};
    bool ToAttacker = false;
    bool AloneCondition = false;
    bool IsPermanent = false;
    bool ChainOnly = false;
    std::string AbilityToTrigger;

    // Compares every member, floats exactly, so a new field takes part without a change here.
    bool operator==(const PerkComponent&) const = default;

    QEL_JSON(Type, Trigger, Value, Status, FactionCondition, TargetHealthBellow, Chance, StatusCondition,
             SelfStatusCondition, OnStatus, ForEachAllyWithStatus, ForEachEnemyWithStatus, ForEachStatus, TriggerStatus,
             ApplyToTeam, ApplyToClass, OneTimeUse, ClassType, ToAttacker, AloneCondition, IsPermanent, ChainOnly,
             AbilityToTrigger)
};

} // namespace Qel::GameData
