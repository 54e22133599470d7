// Questions about a whole side of a fight: who stands on it, and what its living fighters' perks do for one of them.
#pragma once

#include "engine/scene/ref.h"
#include "game/gamedata/ability_component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::Combat {
class CombatCharacter;
class CombatManager;
using Fighters = std::vector<Ref<CombatCharacter>>;
} // namespace Qel::Combat

namespace Qel::Combat::CombatHelpers {

inline constexpr std::string_view AnyBuffConditionKeyword = "any_buff";
inline constexpr std::string_view AnyDebuffConditionKeyword = "any_debuff";
inline constexpr std::string_view RandomBuffKeyword = "random_buff";

/// A status that a perk grants.
struct ApplyStatus {
    bool ToAttacker = false;
    bool IsPermanent = false;
    std::string Status;
};

/// One effect of an ability that a perk fires.
struct TriggerAbility {
    Ref<CombatCharacter> Owner;
    GameData::AbilityComponent AbilityComponent;
};

/// In slot order.
Fighters GetLiving(const CombatManager& manager, bool player);
/// The slots of a side that are free or hold one of the fallen.
Fighters GetEmptySlots(const CombatManager& manager, bool player);
/// The manager's own count, in which a fighter stays until its death has played.
int GetAliveCount(const CombatManager& manager, bool player);

/// `status` is an id or one of the two condition keywords. True when it is empty or there is no target.
bool MeetsStatusRequirement(std::string_view status, const CombatCharacter* target);

// Every call rolls the perks' chances afresh.
bool IsImmuneToStatus(std::string_view statusId, const CombatManager& manager, const CombatCharacter& owner);
int GetStatusExtraTurn(std::string_view statusId, const CombatManager& manager, const CombatCharacter& owner);
float GetDamageBonus(const CombatManager& manager, const CombatCharacter& owner, const CombatCharacter& target,
                     bool chain);
/// The share of the damage that gets through; below 0 when the perks add up to more than all of it.
float GetDamageReduction(const CombatManager& manager, const CombatCharacter& owner, const CombatCharacter& attacker);
float GetArmourMultiplierBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetResistanceBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetDodgeBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetCriticalBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetBlockBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetHealthBonus(const CombatManager& manager, const CombatCharacter& owner);
float GetCriticalDamageBonus(const CombatManager& manager, const CombatCharacter& owner);

std::vector<ApplyStatus> GainStatusesOnStart(const CombatManager& manager, const CombatCharacter& owner);
std::vector<ApplyStatus> GainStatusesOnDamaged(const CombatManager& manager, const CombatCharacter& owner);
std::vector<ApplyStatus> GainStatusesOnHit(const CombatManager& manager, const CombatCharacter& owner, bool chain);
std::vector<ApplyStatus> GainStatusOnCharacterKilled(const CombatManager& manager, const CombatCharacter& owner);
/// The ids of the statuses that come with `status`.
std::vector<std::string> GainStatusesOnStatusApply(std::string_view status, const CombatManager& manager,
                                                   const CombatCharacter& owner);
std::vector<TriggerAbility> TriggerAbilitiesOnCharacterKilled(const CombatManager& manager, CombatCharacter& owner);
/// Asks only the owner's own perk, though the owner has fallen.
std::vector<TriggerAbility> TriggerAbilitiesOnCharacterDeath(CombatCharacter& owner);

} // namespace Qel::Combat::CombatHelpers
