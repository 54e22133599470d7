/*
 * Carries out the components of a combat ability. ApplyAbilityComponent sorts them by how targets
 * are found: a drain picks its own and may split one total among them, a spawn works on slots, and
 * the other effects go through TargetSelection to ApplyEffect, which acts on one character at a
 * time. Changes to statuses go through CombatManager, while health changes go through Damage and
 * Heal on the characters. Strength mostly scales with the rank of the character using the ability.
 */
#include "foundation/log.h"
#include "foundation/random.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/core/format/string_extensions.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat {

using Type = GameData::AbilityComponent::ComponentType;
using Kind = GameData::AbilityComponent::ComponentTarget;

// The lambdas hold component and onTarget by reference, so they must not be kept beyond this call.
// onTarget may be empty, so it is tested before use.
void CombatCharacter::ApplyAbilityComponent(const AbilityComponent& component, const TargetAction& onTarget)
{
    switch (component.Type) {
    case Type::Drain:
        DrainLifeImplementation(component, onTarget);
        return;
    case Type::Spawn:
        TargetSelection(component, [this, &component](CombatCharacter& slot) { SpawnOtherCharacter(slot, component); });
        return;
    // None breaks out of the switch and is the one type that reaches the warning below. Any other
    // type without a case here goes through target selection.
    case Type::None:
        break;
    default:
        TargetSelection(component, [this, &component, &onTarget](CombatCharacter& target) {
            ApplyEffect(target, component);
            if (onTarget) {
                onTarget(target);
            }
        });
        return;
    }
    Log::Warning("Unkown move type: {}", component.Type);
}

// Works on one target already chosen by TargetSelection. A type without a case changes nothing,
// yet ApplyAbilityComponent still reports that target through onTarget.
void CombatCharacter::ApplyEffect(CombatCharacter& target, const AbilityComponent& component)
{
    switch (component.Type) {
    case Type::Damage:
        // A perk's blow has no move, and so a critical roll of its own.
        ApplyDamage(target, component, CurrentBlow == Blow::Perk ? nullptr : ActiveMove.get());
        return;
    case Type::ApplyStatus:
        ApplyStatus(target, component);
        return;
    case Type::StealBuff:
        StealBuff(target);
        return;
    case Type::ReduceCooldown:
        // The cast drops the fraction, so a value of 2.9 shortens the cooldown by 2.
        target.ReduceCooldown(static_cast<int>(component.Value.GetValue(Combatant->GetRank())));
        return;
    case Type::RemoveBuff:
        RemoveStatusSingleGood(target);
        return;
    case Type::RemoveAllBuff:
        RemoveStatusAllGood(target);
        return;
    case Type::RemoveAllDebuff:
        RemoveStatusAllBad(target);
        return;
    case Type::RemoveDebuff:
        RemoveStatusSingleBad(target);
        return;
    case Type::SacrificeHealth:
        SacrificeHealth(target, component);
        return;
    case Type::Heal:
        // The value is a share of the target's maximum health, read at the caster's rank: 0.2 on a
        // target with a maximum of 500 heals 100, however much it has lost.
        target.Heal(component.Value.GetValue(Combatant->GetRank()) *
                        static_cast<float>(target.Combatant->GetMaxHealth()),
                    nullptr);
        return;
    case Type::TransformDebuffs:
        TransformDebuffs(target);
        return;
    default:
        return;
    }
}

// The keyword is swapped for a random buff on every call, so several targets of one component may
// each receive a different one. An empty id adds nothing. One stack is added, credited to this
// character.
void CombatCharacter::ApplyStatus(CombatCharacter& target, const AbilityComponent& component)
{
    const std::string id = component.Status == CombatHelpers::RandomBuffKeyword
                               ? GameData::StatusEffectData::GetRandomBuff()
                               : component.Status;
    if (!id.empty()) {
        CombatManager->AddStatus(target, id, 1, component.IsPermanent, Combatant->GetId());
    }
}

void CombatCharacter::RemoveStatusSingleGood(CombatCharacter& target)
{
    RemoveStatus(target, true, false);
}

void CombatCharacter::RemoveStatusAllGood(CombatCharacter& target)
{
    RemoveStatus(target, true, true);
}

void CombatCharacter::RemoveStatusAllBad(CombatCharacter& target)
{
    RemoveStatus(target, false, true);
}

void CombatCharacter::RemoveStatusSingleBad(CombatCharacter& target)
{
    RemoveStatus(target, false, false);
}

// Shared by the four removals above: good picks buffs or debuffs, and all picks between clearing
// every match with its full count and taking one stack from a random match.
void CombatCharacter::RemoveStatus(CombatCharacter& target, bool good, bool all)
{
    // Ids and counts are copied first, so the removals below never walk ActiveStatuses while
    // CombatManager is changing it.
    std::vector<std::pair<std::string, int>> statuses;
    for (const auto& [type, status] : target.ActiveStatuses) {
        if (status.Data->IsGood == good && status.GetCount() > 0) {
            statuses.emplace_back(status.Id, status.GetCount());
        }
    }
    if (statuses.empty()) {
        return;
    }
    if (all) {
        for (const auto& [id, count] : statuses) {
            CombatManager->RemoveStatus(target, id, count, true);
        }
    } else {
        // Each status has one entry whatever its count, so three stacks of one buff weigh no more
        // in the draw than a single stack of another. Pick needs a list that is not empty, which
        // the early return ensures.
        CombatManager->RemoveStatus(target, Random::Shared().Pick(statuses).first, 1, true);
    }
}

// Moves one stack of a random buff from the target to this character. The stack arrives as a
// non-permanent status credited to the thief, whatever it was on the target. A target without
// buffs leaves both sides unchanged.
void CombatCharacter::StealBuff(CombatCharacter& target)
{
    std::vector<std::string> buffs;
    for (const auto& [type, status] : target.ActiveStatuses) {
        if (status.Data->IsGood && status.GetCount() > 0) {
            buffs.push_back(status.Id);
        }
    }
    if (buffs.empty()) {
        return;
    }
    const std::string stolen = Random::Shared().Pick(buffs);
    CombatManager->RemoveStatus(target, stolen, 1, true);
    CombatManager->AddStatus(*this, stolen, 1, false, Combatant->GetId());
}

void CombatCharacter::TransformDebuffs(CombatCharacter& target)
{
    const auto& table = GameData::Tables().StatusEffectData.Data;
    for (const auto& [type, status] : target.ActiveStatuses) {
        if (status.Data->IsGood || !table.contains(status.Data->OppositeId)) {
            continue;
        }
        CombatManager->RemoveStatus(target, status.Id, status.GetCount(), true);
        CombatManager->AddStatus(target, status.Data->OppositeId, status.GetCount(), false, Combatant->GetId());
    }
}

// The cost is a share of current health, not maximum, and is read at the target's rank rather than
// the caster's. With 80 health left and a share of 0.25 the target loses 20, so repeated
// sacrifices cost less each time.
void CombatCharacter::SacrificeHealth(CombatCharacter& target, const AbilityComponent& component)
{
    const float share = component.Value.GetValue(target.Combatant->GetRank());
    target.Damage(target.Combatant->GetCurrentHealth() * share, false, nullptr, ParticleType::None, {},
                  Combatant->GetId(), MoveSlot::None);
}

// Puts one random enemy from the component's id list into the slot. An empty list or an id missing
// from the enemy table ends the call with nothing spawned, before a BaseEnemy is built from it.
void CombatCharacter::SpawnOtherCharacter(CombatCharacter& targetSlot, const AbilityComponent& abilityComponent)
{
    const std::vector<std::string> ids = StringExtensions::ToIdsList(abilityComponent.SpawnIds);
    if (ids.empty()) {
        return;
    }
    const std::string id = Random::Shared().Pick(ids);
    if (!GameData::Tables().EnemyData.Data.contains(id)) {
        return;
    }
    // The newcomer's level follows the spawner: a level 10 character with a modifier of 2 brings
    // in a level 12 enemy.
    auto enemy = std::make_shared<BaseEnemy>(id, Combatant->GetLevel() + abilityComponent.SpawnLevelModifier);
    CombatManager->SpawnByOtherCharacter(std::move(enemy), targetSlot);
}

// The drain is a share of this character's own maximum health, capped by the health it is missing.
// With 150 of 200 health and a value of 0.4 the share is 80, but only 50 is drained; at full
// health the result is 0.
float CombatCharacter::GetDrainAmount(const AbilityComponent& component) const
{
    const auto maximum = static_cast<float>(Combatant->GetMaxHealth());
    return std::min(maximum - Combatant->GetCurrentHealth(), component.Value.GetValue(Combatant->GetRank()) * maximum);
}

// Single-target kinds drain inside the selection through DrainLife. Group kinds first collect
// everyone who meets the condition and then divide one total, because a share can only be worked
// out once the number of targets is known.
void CombatCharacter::DrainLifeImplementation(const AbilityComponent& component, const TargetAction& onTarget)
{
    // Taken once, before any healing, so the total for a group does not shrink as this character
    // recovers. DrainLife instead asks again for each target and sees the health gained so far.
    const float amount = GetDrainAmount(component);
    const auto drainOne = [this, &component](CombatCharacter& target) { DrainLife(target, component); };
    Fighters reached;
    const auto collect = [&reached](CombatCharacter& target) { reached.emplace_back(target); };
    switch (component.Target) {
    case Kind::Target:
        ExecuteIfConditionMet(Target, component, drainOne, true);
        return;
    case Kind::RandomEnemy:
        RandomEnemyTargetSelection(component, drainOne, true);
        return;
    case Kind::Other:
        if (Target) {
            for (const Ref<CombatCharacter>& fighter : GetGroup(component)) {
                ExecuteIfConditionMet(fighter, component, collect, false);
            }
        }
        break;
    case Kind::AllEnemies:
        for (const Ref<CombatCharacter>& fighter : GetGroup(component)) {
            ExecuteIfConditionMet(fighter, component, collect, false);
        }
        break;
    case Kind::Adjacent:
        if (Target) {
            for (const Ref<CombatCharacter>& fighter : GetAdjacent(*Target, component.SelectedAdjacentTargets)) {
                ExecuteIfConditionMet(fighter, component, collect, false);
            }
        }
        break;
    default:
        Log::Warning("Not implemented drain target: {}", component.Target);
        return;
    }
    // Every collected target is reported before any health moves, so onTarget sees them as they
    // were before the drain.
    if (onTarget) {
        for (const Ref<CombatCharacter>& fighter : reached) {
            onTarget(*fighter);
        }
    }
    DrainFromManyTargets(amount * static_cast<float>(component.Count), reached);
}

// The target's remaining health is a second cap beside GetDrainAmount, so the healing cannot
// exceed what the target had to give.
void CombatCharacter::DrainLife(CombatCharacter& target, const AbilityComponent& component)
{
    const float amount = std::min(GetDrainAmount(component), target.Combatant->GetCurrentHealth());
    DrainingLifeImplementation(target, amount);
}

// Splits total evenly, then offers what weak targets could not give to the others in further
// passes. For 90 over targets with 10, 50 and 100 health, the first pass asks 30 each and gets 10,
// 30 and 30. The remaining 20 is split between the last two, ending at 10, 40 and 40. If all run
// dry, the rest of the total is dropped.
void CombatCharacter::DrainFromManyTargets(float total, const Fighters& targets)
{
    // Below this a further pass is not worth its rounding.
    constexpr float SmallestPortion = 0.1f;
    std::vector<float> shares(targets.size(), 0);
    std::vector<bool> exhausted(targets.size(), false);
    float remaining = total;
    auto open = static_cast<int>(targets.size());
    while (open >= 1 && remaining > 0) {
        // Fixed for the whole pass, even when targets drop out during it. At most open targets
        // take at most this much, so remaining is not overdrawn beyond rounding.
        const float portion = remaining / static_cast<float>(open);
        if (portion <= SmallestPortion) {
            break;
        }
        for (std::size_t index = 0; index < targets.size(); ++index) {
            if (exhausted[index]) {
                continue;
            }
            const float health = targets[index] ? targets[index]->Combatant->GetCurrentHealth() : 0;
            // One with nothing left to give is done with, or the passes would never end.
            if (health <= 0 || shares[index] >= health) {
                exhausted[index] = true;
                --open;
                continue;
            }
            const float room = health - shares[index];
            const float taken = std::min(room, portion);
            shares[index] += taken;
            remaining -= taken;
            if (shares[index] >= health) {
                exhausted[index] = true;
                --open;
            }
        }
    }
    // Damage is dealt only after the division is settled, since the passes above compare shares
    // with the targets' untouched health.
    for (std::size_t index = 0; index < targets.size(); ++index) {
        if (targets[index]) {
            DrainingLifeImplementation(*targets[index], shares[index]);
        }
    }
}

// Heals by the amount asked for, not by what Damage actually took, so callers cap the amount by
// the target's health beforehand.
void CombatCharacter::DrainingLifeImplementation(CombatCharacter& target, float amount)
{
    target.Damage(amount, false, nullptr, ParticleType::None, {}, Combatant->GetId(), MoveSlot::None);
    Heal(amount, nullptr);
}

} // namespace Qel::Combat
