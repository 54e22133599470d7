/*
 * Turns a move into hits and the hits into lost health. ApplyMove runs the move's components
 * first; ApplyDamage gathers damage per victim in LatestMoveInstance, and only then does
 * ResolveHits take the victims one by one through dodge, armour, block and Damage. Several damage
 * components on one victim therefore end as a single blow with one dodge roll and one block roll.
 * MissedAttacks carries over from hit to hit and makes a long run of misses impossible.
 */
#include "foundation/bus.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/core/audio/audio_manager.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>
#include <cmath>

namespace Qel::Combat {

using Modifier = GameData::AbilityComponent::DamageModifiers;

bool CombatCharacter::ApplyMove(const AttackSoundInfo& impactSfx, ParticleType onHitParticle,
                                bool applyParticleOnValidTarget, bool hitParticleIgnoreSelf)
{
    // Hits left from an earlier move would otherwise be resolved again together with this one.
    LatestMoveInstance.clear();
    const TargetAction onTarget = [this, impactSfx, onHitParticle, applyParticleOnValidTarget,
                                   hitParticleIgnoreSelf](CombatCharacter& target) {
        // This return comes before both effects, so hitParticleIgnoreSelf silences the sound on
        // the fighter itself as well as the particle.
        if (!applyParticleOnValidTarget || (hitParticleIgnoreSelf && &target == this)) {
            return;
        }
        if (onHitParticle != ParticleType::None) {
            SpawnParticle(onHitParticle, target);
        }
        PlaySound(impactSfx);
    };
    if (ActiveMove) {
        // Copied: a component may summon into this very slot and so replace the moves.
        const std::shared_ptr<CombatMove> move = ActiveMove;
        for (const AbilityComponent& component : move->Data->Components) {
            ApplyAbilityComponent(component, onTarget);
        }
    }
    ResolveHits(CurrentBlow);
    // Reports only on the selected Target; the death of another victim does not make the result
    // true.
    return Target && Target->IsInUse() && Target->Combatant->GetCurrentHealth() <= 0;
}

// Finds the victim's entry or creates one with a fresh critical roll, so later components on that
// victim add to the same hit. The reference points into a vector: creating an entry for another
// victim may move it, so use it before the next call.
CombatCharacter::DamageInstance& CombatCharacter::GetDamageInstance(CombatCharacter& target)
{
    const auto hit =
        std::ranges::find_if(LatestMoveInstance, [&](const Hit& entry) { return entry.Victim == &target; });
    if (hit != LatestMoveInstance.end()) {
        return hit->Instance;
    }
    Hit& created = LatestMoveInstance.emplace_back(Hit{Ref<CombatCharacter>(target), {}});
    created.Instance.CritRoll = Random::Shared().Value();
    return created.Instance;
}

bool CombatCharacter::IsCritical(const AbilityComponent& component, float roll) const
{
    // The side's critical perks count here as they do in IsMoveCrit, so that a hit the camera announces is one.
    const float chance = Combatant->GetCritChance() + component.AddCritChance.GetValue(Combatant->GetRank()) +
                         GetCriticalBonusFromPassive();
    // The comparison is strict: with a chance of 0.25 a roll of 0.2 is critical and a roll of 0.25
    // is not. AlwaysCrit needs no roll.
    return roll < chance || component.HasModifier(Modifier::AlwaysCrit);
}

void CombatCharacter::ApplyDamage(CombatCharacter& target, const AbilityComponent& component, const CombatMove* move)
{
    DamageInstance& instance = GetDamageInstance(target);
    // A move brings one roll for all its victims, the same one IsMoveCrit reads. Without a move
    // the entry keeps the roll it was created with.
    if (move) {
        instance.CritRoll = move->GetLastCritRoll();
    }
    const int rank = Combatant->GetRank();
    float value = component.Value.GetValue(rank);
    if (IsCritical(component, instance.CritRoll)) {
        // Only this component's value is multiplied: 2 with critical damage 1.5 and a perk bonus
        // of 0.25 becomes 3.5. WasCrit marks the whole gathered hit, even if its other components
        // were not critical.
        value *= Combatant->GetCritDamage() + GetCriticalBonusMultiplierFromPassive();
        instance.WasCrit = true;
    }
    instance.Add(component, rank, value);
}

// Looks at the first Damage component only, so a later one with its own AddCritChance can turn out
// differently. A move without a Damage component is not critical.
bool CombatCharacter::IsMoveCrit(const CombatMove& move) const
{
    const auto component = std::ranges::find_if(move.Data->Components, [](const AbilityComponent& candidate) {
        return candidate.Type == AbilityComponent::ComponentType::Damage;
    });
    return component != move.Data->Components.end() && IsCritical(*component, move.GetLastCritRoll());
}

float CombatCharacter::GetDodgeChance(const CombatCharacter& target) const
{
    const float chance = target.Combatant->GetDodgeChance() + target.GetDodgeBonusFromPassive();
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    const auto chapter = mission ? mission->GetMissionChapter() : nullptr;
    // The level rule below is for enemies in a normal chapter. A player's fighter, or a battle
    // outside such a chapter, uses the full chance.
    if (!chapter || chapter->Data->Event != GameData::ChapterType::Normal || target.IsPlayer) {
        return chance;
    }
    // In the story, only an enemy well above the attacker's level dodges at its full chance.
    constexpr int FullDodgeGap = 3;
    const int gap = target.Combatant->GetLevel() - Combatant->GetLevel();
    if (gap >= FullDodgeGap) {
        return chance;
    }
    // With a chance of 0.2, a target three levels above the attacker dodges at 0.2, one or two
    // levels above at 0.1, and at the same level or below not at all.
    return gap >= 1 ? chance * 0.5f : 0.0f;
}

void CombatCharacter::ResolveHits(Blow blow)
{
    bool assisted = false;
    // Copied: a fall may summon another fighter, who starts a map of its own.
    const std::vector<Hit> hits = LatestMoveInstance;
    for (const Hit& hit : hits) {
        CombatCharacter* target = hit.Victim;
        // The victim may have left the fight since the hit was gathered, for instance through an
        // earlier hit in this loop.
        if (!target || !target->IsInUse() || hit.Instance.Damage <= 0) {
            continue;
        }
        // Noted before the dodge roll, so that a dodged blow raises the flags too; OnDodged reads
        // ParryTriggered right after. A flag that is already up stays up.
        target->ParryTriggered = target->ParryTriggered || target->HasParry();
        target->RetributionTriggered = target->RetributionTriggered || target->HasRetribution();
        if (RollDodge(*target, hit.Instance)) {
            OnDodged(*target);
            continue;
        }
        MissedAttacks = 0;
        LandHit(*target, hit.Instance);
        // The first hit that lands uses up the assist. Dodged hits leave the loop earlier and do
        // not count.
        if (!assisted) {
            assisted = true;
            // An assist is an answer to a fighter's own blow: it calls for no assist of its own.
            if (blow == Blow::Own) {
                ApplyAssistEffect(*target);
            }
        }
    }
}

bool CombatCharacter::RollDodge(const CombatCharacter& target, const DamageInstance& instance) const
{
    // After two misses in a row the next hit always lands.
    constexpr int MissesBeforeSureHit = 1;
    if (target.IsStunned() || Combatant->IsUndodgeable() || MissedAttacks > MissesBeforeSureHit ||
        instance.Undodgeable) {
        return false;
    }
    // Evade makes the dodge certain whatever the roll, but it comes after the checks above: a
    // stunned target or an undodgeable blow is hit even with Evade.
    return Random::Shared().Value() < GetDodgeChance(target) || target.HasEvade();
}

void CombatCharacter::OnDodged(CombatCharacter& target)
{
    target.EvadeAttack();
    ++MissedAttacks;
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    target.ShowNotice(target.IsPlayer ? keys.DodgedFloatingTextKey : keys.MissedFloatingTextKey);
    AudioManager::Instance().PlaySfx(GameSettingsHolder::Instance().CombatSettings.AttackMissedSfx);
    if (target.ParryTriggered) {
        target.RemoveOnHitStatusEffect(StatusType::Parry);
    }
}

// Works out damage before blocking. A hit of 1.5 with a bonus of 0.2 and an attacker's damage of
// 100 gives 180 raw if no perk reduces it. Armour 50 at a share of 0.5 takes off 25, which leaves
// 155.
float CombatCharacter::GetDamageAfterArmour(const CombatCharacter& target, const DamageInstance& instance) const
{
    float statusBonus = 0;
    for (const auto& [type, status] : target.ActiveStatuses) {
        statusBonus += Combatant->GetBonusDamageToStatus(status.Id);
    }
    const float bonus =
        statusBonus + GetDamageModifierBonus() + GetDamageBonusFromPassive(target, instance.ChainDamage);
    const float raw = (instance.Damage + instance.Damage * bonus) * static_cast<float>(Combatant->GetDamage()) *
                      target.GetDamageReductionFromPassive(*this);
    // The shares are summed before they scale the armour. If the attacker ignores more than the
    // rest adds up to, the sum is negative, and the clamp to 0 below keeps it from adding damage.
    const float armourShare = instance.ArmourModifier + target.GetArmourBonus() +
                              target.GetArmourMultiplerFromPassive() - Combatant->GetIgnoreArmour();
    const int armour =
        std::max(0, static_cast<int>(std::trunc(armourShare * static_cast<float>(target.Combatant->GetArmour()))));
    // However high the armour, the configured share of the raw damage gets through.
    return std::max(raw * GameData::Configuration().MinDamageDealtAfterArmour, raw - static_cast<float>(armour));
}

bool CombatCharacter::RollBlock(const CombatCharacter& target, const DamageInstance& instance) const
{
    if (target.IsStunned() || Combatant->IsUnblockable() || instance.Unblockable) {
        return false;
    }
    return Random::Shared().Value() < target.Combatant->GetBlockChance() + target.GetBlockBonusFromPassive();
}

void CombatCharacter::LandHit(CombatCharacter& target, const DamageInstance& instance)
{
    const float afterArmour = GetDamageAfterArmour(target, instance);
    float blocked = 0;
    if (RollBlock(target, instance)) {
        blocked = afterArmour * target.Combatant->GetBlockAmount();
        // A block worth less than one point, say 0.6, is still subtracted but not announced.
        if (static_cast<int>(blocked) >= 1) {
            target.ShowNotice(GameSettingsHolder::Instance().LocalizationKeys.BlockedFloatingTextKey);
        }
    }
    // Fractions are dropped here, so 155.8 costs the target 155 health. A blow can round down to 0
    // and still run the steps below.
    LastTrueDamage = std::max(0.0f, std::floor(afterArmour - blocked));
    // On-hit statuses are granted while the target still has its health; AddStatus ignores a
    // fighter who has none left.
    OnHitEffects(target, instance.ChainDamage);
    // Read before the blow, because Deathproof is a charge that is spent when it fires.
    const bool hadDeathproof = target.HasDeathproof();
    target.Damage(LastTrueDamage, instance.WasCrit, nullptr, ParticleType::None, {}, Combatant->GetId(), LastUsedMove);
    // Survivors get the after-hit effects and the dead get the kill reactions. A target that had
    // Deathproof but still shows no health here gets neither.
    if (target.Combatant->GetCurrentHealth() > 0) {
        RemoveOnHitStatuses(target);
        OnDamagedEffects(target);
        if (blocked > 0) {
            CombatManager->AddReaction(*this, GameData::ReactionType::AttackBlocked);
        }
        if (target.GetHealthShare() <= LowHealthThreshold) {
            CombatManager->AddReaction(target, GameData::ReactionType::LowHp);
        }
    } else if (!hadDeathproof) {
        CombatManager->HandleCharacterKilledReactions(*this, target);
    }
}

} // namespace Qel::Combat
