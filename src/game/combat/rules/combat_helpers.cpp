#include "game/combat/rules/combat_helpers.h"

#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_passive.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat::CombatHelpers {

using Type = GameData::PerkComponent::ComponentType;
using Trigger = GameData::PerkComponent::TriggerCondition;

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

int GetAliveCount(const CombatManager& manager, bool player)
{
    return player ? manager.AlivePlayerCharacters : manager.AliveEnemyCharacters;
}

bool MeetsStatusRequirement(std::string_view status, const CombatCharacter* target)
{
    if (status.empty() || !target) {
        return true;
    }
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
    for (const Ref<CombatCharacter>& current : GetLiving(manager, owner.IsPlayer)) {
        if (current->Passive) {
            if (!visit(*current->Passive, current.Get() == &owner)) {
                return;
            }
        }
    }
}

float SumOwn(const CombatManager& manager, const CombatCharacter& owner, Type type)
{
    float sum = 0;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        sum += passive.GetOwnValue(type, owner, self);
        return true;
    });
    return sum;
}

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
        immune = passive.IsImmuneToStatus(statusId, owner, self);
        return !immune;
    });
    return immune;
}

int GetStatusExtraTurn(std::string_view statusId, const CombatManager& manager, const CombatCharacter& owner)
{
    int count = 0;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        count += passive.GiveStatusExtraTurn(statusId, owner, self) ? 1 : 0;
        return true;
    });
    return count;
}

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
    float share = 1;
    ForEachTeamPassive(manager, owner, [&](CombatPassive& passive, bool self) {
        share -= passive.GetDamageReductionMultiplier(owner, attacker, self);
        return true;
    });
    return share;
}

float GetArmourMultiplierBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Armour);
}

float GetResistanceBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Resistance);
}

float GetDodgeBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Dodge);
}

float GetCriticalBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Critical);
}

float GetBlockBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Block);
}

float GetHealthBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::Health);
}

float GetCriticalDamageBonus(const CombatManager& manager, const CombatCharacter& owner)
{
    return SumOwn(manager, owner, Type::CriticalDamage);
}

std::vector<ApplyStatus> GainStatusesOnStart(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusList(owner, self, Trigger::OnStart, false);
    });
}

std::vector<ApplyStatus> GainStatusesOnDamaged(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusList(owner, self, Trigger::OnDamaged, false);
    });
}

std::vector<ApplyStatus> GainStatusesOnHit(const CombatManager& manager, const CombatCharacter& owner, bool chain)
{
    return Join<ApplyStatus>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusList(owner, self, Trigger::OnHit, chain);
    });
}

std::vector<ApplyStatus> GainStatusOnCharacterKilled(const CombatManager& manager, const CombatCharacter& owner)
{
    return Join<ApplyStatus>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusList(owner, self, Trigger::OnCharacterKilled, false);
    });
}

std::vector<std::string> GainStatusesOnStatusApply(std::string_view status, const CombatManager& manager,
                                                   const CombatCharacter& owner)
{
    return Join<std::string>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.GainStatusOnStatusApply(status, owner, self);
    });
}

std::vector<TriggerAbility> TriggerAbilitiesOnCharacterKilled(const CombatManager& manager, CombatCharacter& owner)
{
    return Join<TriggerAbility>(manager, owner, [&](CombatPassive& passive, bool self) {
        return passive.TriggerAbilitiesList(owner, self, Trigger::OnCharacterKilled, self);
    });
}

std::vector<TriggerAbility> TriggerAbilitiesOnCharacterDeath(CombatCharacter& owner)
{
    if (!owner.Passive) {
        return {};
    }
    return owner.Passive->TriggerAbilitiesList(owner, true, Trigger::OnDeath, true);
}

} // namespace Qel::Combat::CombatHelpers
