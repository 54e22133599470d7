/*
 * Answers questions about one side of a fight by walking the manager's fighters. The perk
 * questions share one walk over the living fighters of the owner's side, which asks each passive
 * about the owner and tells it whether it belongs to the owner. The answers are then added up,
 * joined into one list, or cut short at the first yes. The passives roll chances while answering,
 * so asking twice can give two results.
 */
#include "game/combat/rules/combat_helpers.h"

#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_passive.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat::CombatHelpers {

// Null references are skipped, and the result is a separate list that does not follow later
// deaths.
Fighters GetLiving(const CombatManager& manager, bool player)
{
    Fighters living;
    for (const Ref<CombatCharacter>& fighter : manager.GetCharacters()) {
        if (fighter && fighter->IsPlayer == player && fighter->IsAlive()) {
            living.push_back(fighter);
        }
    }
    return living;
}

// Goes by IsAlive, so a null reference is not reported as an empty slot.
Fighters GetEmptySlots(const CombatManager& manager, bool player)
{
    Fighters empty;
    for (const Ref<CombatCharacter>& fighter : manager.GetCharacters()) {
        if (fighter && fighter->IsPlayer == player && !fighter->IsAlive()) {
            empty.push_back(fighter);
        }
    }
    return empty;
}

// Can be higher than the size of GetLiving, which drops a fighter as soon as IsAlive is false.
int GetAliveCount(const CombatManager& manager, bool player)
{
    return player ? manager.AlivePlayerCharacters : manager.AliveEnemyCharacters;
}

// The two keywords are tested before the table lookup. An id that the table does not know counts
// as not met, unlike an empty one.
bool MeetsStatusRequirement(std::string_view status, const CombatCharacter* target)
{
    if (status.empty() || !target) {
        return true;
    }
    // False for a target with no statuses at all, whichever kind is asked for.
    const auto anyOf = [target](bool good) {
        return std::ranges::any_of(target->ActiveStatuses,
                                   [good](const auto& entry) { return entry.second.Data->IsGood == good; });
    };
    if (status == AnyBuffConditionKeyword) {
        return anyOf(true);
    }
    if (status == AnyDebuffConditionKeyword) {
        return anyOf(false);
    }
    const auto data = GameData::Tables().StatusEffectData.Data.GetOr(status);
    return data && target->ActiveStatuses.contains(data->Type);
}

namespace {

/// Each living fighter of the owner's side, with whether it is the owner itself.
template <class Visit>
void ForEachTeamPassive(const CombatManager& manager, const CombatCharacter& owner, Visit visit)
{
    // The owner is part of this walk only while it is alive. Once it has fallen, just its living
    // teammates are asked, each with self false.
    for (const Ref<CombatCharacter>& current : GetLiving(manager, owner.IsPlayer)) {
        if (current->Passive) {
            // A visitor that returns false ends the walk, and the passives after it are not asked
            // and roll nothing.
            if (!visit(*current->Passive, current.Get() == &owner)) {
                return;
            }
        }
    }
}

/// The sum of one of the passives' stat answers, each about its own fighter.
float SumOwn(const CombatManager& manager, const CombatCharacter& owner,
             float (CombatPassive::*ask)(const CombatCharacter&, bool) const)
{
    float sum = 0;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        // Each passive is asked about the owner, not about its own holder, so team perks reach the
        // owner here. Answers of 0.1 and 0.05 from two teammates give 0.15.
        sum += (passive.*ask)(owner, self);
        return true;
    });
    return sum;
}

// Appends the answers in slot order and keeps duplicates, so two perks granting the same status
// give two entries.
template <class Entry, class Ask>
std::vector<Entry> Join(const CombatManager& manager, const CombatCharacter& owner, Ask ask)
{
    std::vector<Entry> joined;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        std::ranges::move(ask(passive, self), std::back_inserter(joined));
        return true;
    });
    return joined;
}

} // namespace

bool IsImmuneToStatus(std::string_view statusId, const CombatManager& manager, const CombatCharacter& owner)
{
    bool immune = false;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        // Each answer overwrites the last, which is sound only because the walk stops at the first
        // true.
        immune = passive.IsImmuneToStatus(statusId, owner, self);
        return !immune;
    });
    return immune;
}

int GetStatusExtraTurn(std::string_view statusId, const CombatManager& manager, const CombatCharacter& owner)
{
    int count = 0;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        // A passive adds at most one turn, however many of its components match, so three
        // teammates that all say yes give 3.
        count += passive.GiveStatusExtraTurn(statusId, owner, self) ? 1 : 0;
        return true;
    });
    return count;
}

// The owner is the one dealing the damage. The target is handed on so that conditions on faction,
// health and statuses are tested against it.
float GetDamageBonus(const CombatManager& manager, const CombatCharacter& owner, const CombatCharacter& target,
                     bool chain)
{
    float sum = 0;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        sum += passive.GetDamageBonus(owner, target, self, chain);
        return true;
    });
    return sum;
}

float GetDamageReduction(const CombatManager& manager, const CombatCharacter& owner, const CombatCharacter& attacker)
{
    // Starts from the full damage and takes each share off the original amount, not off what is
    // left: 0.3 and 0.2 leave 0.5, where multiplying would leave 0.56. Nothing is clamped here, so
    // 0.7 and 0.6 leave -0.3 and the caller has to handle that.
    float share = 1;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        share -= passive.GetDamageReductionMultiplier(owner, attacker, self);
        return true;
    });
    return share;
}

// The plain sum of the bonuses, 0 when no perk applies; the same holds for the stat questions that
// follow.
float GetArmourMultiplierBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetArmourMultiplier);
}

float GetResistanceBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetResistanceBonus);
}

float GetDodgeBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetDodgeBonus);
}

float GetCriticalBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetCriticalBonus);
}

float GetBlockBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetBlockBonus);
}

float GetHealthBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetHealthBonus);
}

float GetCriticalDamageBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, &CombatPassive::GetCriticalDamageBonus);
}

// For perks limited to one use the passives remember what they granted, so this and the other
// grant questions change state and should be asked once per event.
std::vector<ApplyStatus> GainStatusesOnStart(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(manager, owner,
                             [&](CombatPassive& passive, bool self) { return passive.GainStatusOnStart(owner, self); });
}

std::vector<ApplyStatus> GainStatusesOnDamaged(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(
        manager, owner, [&](CombatPassive& passive, bool self) { return passive.GainStatusOnDamaged(owner, self); });
}

// The chain flag lets through components that apply only to chained hits; without it they are left
// out.
std::vector<ApplyStatus> GainStatusesOnHit(const CombatManager& manager, const CombatCharacter& owner, bool chain)
{
    return Join<ApplyStatus>(
        manager, owner, [&](CombatPassive& passive, bool self) { return passive.GainStatusOnHit(owner, self, chain); });
}

std::vector<ApplyStatus> GainStatusOnCharacterKilled(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusOnCharacterKilled(owner, self);
    });
}

// Returns bare ids, without the attacker and permanence flags that the other grants carry.
std::vector<std::string> GainStatusesOnStatusApply(std::string_view status, const CombatManager& manager,
                                                   const CombatCharacter& owner)
{
    return Join<std::string>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusOnStatusApply(status, owner, self);
    });
}

// The owner is not const because the resulting entries hold a reference to it.
std::vector<TriggerAbility> TriggerAbilitiesOnCharacterKilled(const CombatManager& manager, CombatCharacter& owner)
{
    return Join<TriggerAbility>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.TriggerAbilitiesOnCharacterKilled(owner, self);
    });
}

std::vector<TriggerAbility> TriggerAbilitiesOnCharacterDeath(CombatCharacter& owner)
{
    // The team walk would pass over the fallen owner, so its passive is asked directly, with self
    // true.
    if (!owner.Passive) {
        return {};
    }
    return owner.Passive->TriggerAbilitiesOnCharacterDeath(owner, true);
}

} // namespace Qel::Combat::CombatHelpers
