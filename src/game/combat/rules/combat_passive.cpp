/*
 * Evaluates the components of one fighter's perk, on behalf of that fighter or a teammate. Every
 * question goes through CheckConditions, which decides whether a component reaches the character
 * asked about and rolls its chance. Numeric questions then sum values, status questions look for a
 * match, and the trigger questions build lists of statuses or ability effects. Grants limited to
 * one use are remembered in CharacterPerks for as long as this object lives, which makes those
 * calls more than plain queries.
 */
#include "game/combat/rules/combat_passive.h"

#include "foundation/random.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/perk_data.h"

#include <algorithm>

namespace Qel::Combat {

using Component = GameData::PerkComponent;

// Without a combatant or a perk PerkData is null, and the questions then answer with 0, false or
// an empty list.
CombatPassive::CombatPassive(CombatCharacter& owner, const Combat::CombatManager& combatManager)
    : Owner(owner), CombatManager(combatManager), PerkData(owner.Combatant ? owner.Combatant->GetPerk() : nullptr)
{
}

bool CombatPassive::TargetHealthCondition(const Component& component, const CombatCharacter* fighter)
{
    return !fighter || !fighter->Combatant || component.TargetHealthBellow >= fighter->GetHealthShare();
}

// Takes the character that would benefit and the target that the conditions look at. In many calls
// that target is the perk's own holder. The random draw sits in the middle, so moving a check
// across it changes how many numbers are drawn.
bool CombatPassive::CheckConditions(const Component& component, const CombatCharacter& character,
                                    const CombatCharacter* target, bool self) const
{
    // A team component reaches everyone asked about. One bound to a class reaches player fighters
    // of that class, and its holder only if the class fits. With neither flag it reaches the
    // holder alone.
    const bool inScope =
        component.ApplyToTeam || (!component.ApplyToClass && self) ||
        (component.ApplyToClass && character.IsPlayer && character.Combatant->GetClass() == component.ClassType);
    if (!inScope) {
        return false;
    }
    // Drawn only for components in scope. With a chance of 0.25, a roll of 0.2 passes and 0.6
    // fails.
    if (Random::Shared().Value() > component.Chance) {
        return false;
    }
    // With no target the faction is not tested, but a target without a combatant fails the test.
    if (target && component.FactionCondition != Faction::None &&
        (!target->Combatant || target->Combatant->GetFaction() != component.FactionCondition)) {
        return false;
    }
    // A component bound to a class measures the health of the character who benefits instead of
    // the target's.
    if (!TargetHealthCondition(component, component.ApplyToClass ? &character : target)) {
        return false;
    }
    // The first status is looked for on the character, the second on the target. An empty
    // requirement passes, and so does the second one when there is no target.
    if (!CombatHelpers::MeetsStatusRequirement(component.SelfStatusCondition, &character) ||
        !CombatHelpers::MeetsStatusRequirement(component.StatusCondition, target)) {
        return false;
    }
    // Being alone is judged on the target's side, so a component with this condition fails when
    // there is no target.
    return !component.AloneCondition || (target && MeetsAloneCondition(component, target->IsPlayer));
}

bool CombatPassive::MeetsAloneCondition(const Component& component, bool isPlayer) const
{
    // Exactly one: a side whose count has dropped to 0 does not qualify.
    return !component.AloneCondition || CombatHelpers::GetAliveCount(CombatManager, isPlayer) == 1;
}

// The holder stands in as the target, so conditions on faction, health and status are tested on it
// even when a teammate is asked about.
bool CombatPassive::StatusValueValid(ComponentType type, std::string_view statusId, const CombatCharacter& character,
                                     bool self) const
{
    if (!PerkData) {
        return false;
    }
    for (const Component& component : PerkData->Components) {
        // The conditions, and so the chance, come first, also for a component about another status.
        if (component.Type == type && CheckConditions(component, character, &Owner, self) &&
            component.Status == statusId) {
            // The first match settles it, and later components are neither tested nor rolled.
            return true;
        }
    }
    return false;
}

bool CombatPassive::IsImmuneToStatus(std::string_view statusId, const CombatCharacter& character, bool self) const
{
    return StatusValueValid(ComponentType::ImmuneToStatus, statusId, character, self);
}

bool CombatPassive::GiveStatusExtraTurn(std::string_view statusId, const CombatCharacter& character, bool self) const
{
    return StatusValueValid(ComponentType::StatusExtraTurn, statusId, character, self);
}

float CombatPassive::GetDamageBonus(const CombatCharacter& character, const CombatCharacter& target, bool self,
                                    bool chain) const
{
    // The fighter being hit is the target, so both its conditions and its status count bear on the
    // bonus.
    return GetValue(ComponentType::Damage, character, &target, self, chain);
}

float CombatPassive::GetDamageReductionMultiplier(const CombatCharacter& character, const CombatCharacter& target,
                                                  bool self) const
{
    // Here the attacker takes the target's role, so a reduction can depend on who is striking.
    return GetValue(ComponentType::DamageReduction, character, &target, self, false);
}

float CombatPassive::GetArmourMultiplier(const CombatCharacter& character, bool self) const
{
    // With no opponent involved the holder is the target, as in the other stat questions below. A
    // bonus that scales with statuses therefore counts those on the holder, not on the teammate
    // asked about.
    return GetValue(ComponentType::Armour, character, &Owner, self, false);
}

float CombatPassive::GetResistanceBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::Resistance, character, &Owner, self, false);
}

float CombatPassive::GetDodgeBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::Dodge, character, &Owner, self, false);
}

float CombatPassive::GetCriticalBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::Critical, character, &Owner, self, false);
}

float CombatPassive::GetBlockBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::Block, character, &Owner, self, false);
}

float CombatPassive::GetHealthBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::Health, character, &Owner, self, false);
}

float CombatPassive::GetCriticalDamageBonus(const CombatCharacter& character, bool self) const
{
    return GetValue(ComponentType::CriticalDamage, character, &Owner, self, false);
}

std::vector<CombatHelpers::ApplyStatus> CombatPassive::GainStatusOnStart(const CombatCharacter& character, bool self)
{
    return GainStatusList(character, self, TriggerCondition::OnStart, false);
}

std::vector<CombatHelpers::ApplyStatus> CombatPassive::GainStatusOnDamaged(const CombatCharacter& character, bool self)
{
    return GainStatusList(character, self, TriggerCondition::OnDamaged, false);
}

std::vector<CombatHelpers::ApplyStatus> CombatPassive::GainStatusOnHit(const CombatCharacter& character, bool self,
                                                                       bool chain)
{
    return GainStatusList(character, self, TriggerCondition::OnHit, chain);
}

std::vector<CombatHelpers::ApplyStatus> CombatPassive::GainStatusOnCharacterKilled(const CombatCharacter& character,
                                                                                   bool self)
{
    return GainStatusList(character, self, TriggerCondition::OnCharacterKilled, false);
}

std::vector<CombatHelpers::TriggerAbility> CombatPassive::TriggerAbilitiesOnCharacterKilled(CombatCharacter& character,
                                                                                            bool self) const
{
    return TriggerAbilitiesList(character, self, TriggerCondition::OnCharacterKilled, self);
}

std::vector<CombatHelpers::TriggerAbility> CombatPassive::TriggerAbilitiesOnCharacterDeath(CombatCharacter& character,
                                                                                           bool self) const
{
    return TriggerAbilitiesList(character, self, TriggerCondition::OnDeath, self);
}

// Adds up the components of one type. The type is compared before the conditions, so components of
// other types roll nothing here.
float CombatPassive::GetValue(ComponentType type, const CombatCharacter& character, const CombatCharacter* target,
                              bool self, bool chain) const
{
    float sum = 0;
    if (!PerkData) {
        return sum;
    }
    for (const Component& component : PerkData->Components) {
        if (component.Type != type || !CheckConditions(component, character, target, self) ||
            (!chain && component.ChainOnly)) {
            continue;
        }
        // Without a count condition the value applies once. The counts below replace each other
        // instead of multiplying, so the last one that is set decides.
        int count = 1;
        if (!component.ForEachEnemyWithStatus.empty()) {
            // The sides are seen from the perk's holder: its opponents here, its own side in the
            // next count.
            count = CombatManager.GetCombatCharacterCountWithStatus(!Owner.IsPlayer, component.ForEachEnemyWithStatus);
        }
        if (!component.ForEachAllyWithStatus.empty()) {
            count = CombatManager.GetCombatCharacterCountWithStatus(Owner.IsPlayer, component.ForEachAllyWithStatus);
        }
        if (target && !component.ForEachStatus.empty()) {
            count = target->GetStatusCount(component.ForEachStatus);
        }
        // A value of 0.1 with three matching statuses or fighters adds 0.3, and a count of 0 adds
        // nothing.
        sum += component.Value * static_cast<float>(count);
    }
    return sum;
}

// Collects the statuses granted for one trigger. Being past the conditions is not enough: a grant
// limited to one use must also be new for this character.
std::vector<CombatHelpers::ApplyStatus> CombatPassive::GainStatusList(const CombatCharacter& character, bool self,
                                                                      TriggerCondition trigger, bool chain)
{
    std::vector<CombatHelpers::ApplyStatus> grants;
    if (!PerkData) {
        return grants;
    }
    for (const Component& component : PerkData->Components) {
        if (component.Type != ComponentType::ApplyStatus) {
            continue;
        }
        // Drawn before the trigger is compared, so components of other triggers draw too.
        const bool passed = CheckConditions(component, character, &Owner, self);
        if ((!chain && component.ChainOnly) || component.Trigger != trigger || !passed) {
            continue;
        }
        const CombatHelpers::ApplyStatus grant{component.ToAttacker, component.IsPermanent, component.Status};
        if (!component.OneTimeUse) {
            grants.push_back(grant);
            continue;
        }
        // Kept per combatant id, so a team perk can grant its one use to each teammate separately.
        std::vector<Component>& granted = CharacterPerks[character.Combatant->GetId()];
        // Components are compared by value, so two that are equal in the same perk share a single
        // use.
        if (std::ranges::find(granted, component) != granted.end()) {
            continue;
        }
        // Recorded only when the grant is really given, so a failed roll or condition does not use
        // it up.
        grants.push_back(grant);
        granted.push_back(component);
    }
    return grants;
}

// The link is by status id: a component that waits for one status adds the id of another. Only ids
// are returned, and the caller has to apply them.
std::vector<std::string> CombatPassive::GainStatusOnStatusApply(std::string_view statusId,
                                                                const CombatCharacter& character, bool self) const
{
    std::vector<std::string> ids;
    if (!PerkData) {
        return ids;
    }
    for (const Component& component : PerkData->Components) {
        if (component.Type != ComponentType::ApplyStatus) {
            continue;
        }
        // Rolled before the trigger is compared, so status components waiting for something else
        // also draw a number.
        const bool passed = CheckConditions(component, character, &Owner, self);
        if (passed && component.Trigger == TriggerCondition::OnStatus && component.TriggerStatus == statusId) {
            ids.push_back(component.Status);
        }
    }
    return ids;
}

std::vector<CombatHelpers::TriggerAbility>
CombatPassive::TriggerAbilitiesList(CombatCharacter& character, bool self, TriggerCondition trigger, bool chain) const
{
    std::vector<CombatHelpers::TriggerAbility> triggers;
    if (!PerkData) {
        return triggers;
    }
    for (const Component& component : PerkData->Components) {
        // Unlike the status grants, type and trigger are compared before the conditions, so
        // components for other triggers draw no number.
        if (component.Type != ComponentType::TriggerAbility || component.Trigger != trigger) {
            continue;
        }
        if (!CheckConditions(component, character, &Owner, self) || (!chain && component.ChainOnly)) {
            continue;
        }
        const auto ability = GameData::Tables().AbilityData.Data.GetOr(component.AbilityToTrigger);
        // An ability id missing from the tables drops this component only, and the rest of the
        // perk still counts.
        if (!ability) {
            continue;
        }
        for (const GameData::AbilityComponent& effect : ability->Components) {
            // One entry for each effect, so an ability with three components gives three. The
            // owner in the entry is the character asked about, which need not be the holder of the
            // perk.
            triggers.push_back({Ref<CombatCharacter>(character), effect});
        }
    }
    return triggers;
}

} // namespace Qel::Combat
