/*
 * Carries one fighter through its turn, from the progress that earns it to the end of the attack.
 * Ticks add speed to the progress until it reaches the threshold, and queueing the turn pays the
 * threshold back. StartTurn then counts the cooldowns and applies the statuses due, and a move
 * enters through UseMove, directly or by way of UseBestMove. ActivateMove settles the target and
 * hands over to StartAttack, whose callbacks lead through EndAttack to the answer of the fighter
 * that was hit. Target, ActiveMove and LastUsedMove are shared along this path, so the order of
 * the steps matters.
 */
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/events/combat_events.h"
#include "game/gamedata/ability_data.h"
#include "game/liveops/goals/goals_manager.h"

#include <algorithm>
#include <cmath>

namespace Qel::Combat {

namespace {

/// What ResetCooldowns adds to every cooldown timer: more than any cooldown.
constexpr int CooldownReset = 15;

} // namespace

float CombatCharacter::GetSpeedModifier() const
{
    const auto strength = [this](const BaseStatusEffect& status) {
        return std::pair(status.GetValue(), Combatant->GetBonusStatusEfficiency(status.Id));
    };
    if (const BaseStatusEffect* slow = ActiveStatuses.Find(StatusType::Slow)) {
        const auto [value, efficiency] = strength(*slow);
        return value * (1 + efficiency);
    }
    if (const BaseStatusEffect* haste = ActiveStatuses.Find(StatusType::Haste)) {
        const auto [value, efficiency] = strength(*haste);
        return (1 + value) * (1 + efficiency);
    }
    return 1;
}

int CombatCharacter::GetSpeed() const
{
    // The fraction is cut off, so 1.43 times a speed of 10 gives 14. The floor of 1 keeps progress
    // moving and keeps GetTicksNeededForTurn from dividing by zero.
    return std::max(1, static_cast<int>(GetSpeedModifier() * static_cast<float>(Combatant->GetSpeed())));
}

float CombatCharacter::GetTicksNeededForTurn() const
{
    // Stays fractional so that close fighters can still be told apart, and is zero or negative
    // once the threshold is reached.
    return static_cast<float>(CombatManager::TurnThreshold - CurrentTurnProgress) / static_cast<float>(GetSpeed());
}

void CombatCharacter::Tick(int count)
{
    CurrentTurnProgress += count * GetSpeed();
}

bool CombatCharacter::CanTakeTurn() const
{
    return CurrentTurnProgress >= CombatManager::TurnThreshold;
}

void CombatCharacter::TurnAddedToQueue()
{
    // Subtracting instead of zeroing carries the surplus into the next turn: with a threshold of
    // 1000, a progress of 1030 leaves 30.
    CurrentTurnProgress -= CombatManager::TurnThreshold;
}

void CombatCharacter::StartTurn()
{
    CachedAdjacentTargets.clear();
    TickCooldowns();
    IsAttacker = true;
    ParryTriggered = false;
    RetributionTriggered = false;
    HasAnyRecentStatusUpdates = false;
    if (const auto special = GetMove(MoveSlot::Special)) {
        // Set on each turn in both directions, so the special move comes back on the first turn
        // that starts without Blind.
        special->SetDisabled(IsBlind());
        if (IsBlind()) {
            SpawnStatusActivationGraphic(StatusType::Blind);
        }
    }
    if (HasReady()) {
        ApplyReadyEffect();
    }
    if (IsStunned()) {
        SpawnStatusActivationGraphic(StatusType::Stun);
    }
    ApplyHealthOverTimeEffects();
}

void CombatCharacter::TickCooldowns()
{
    for (const auto& [slot, move] : Moves) {
        // The move used last gets no tick at the next turn start. With a cooldown of 2 it counts
        // 0, 1, 2 over the following three turn starts and is ready on the third, unless something
        // else ticks it.
        if (slot != LastUsedMove) {
            move->AddCooldownTick();
        }
    }
    // Cleared so that the move is passed over only once; otherwise an unused turn would hold its
    // cooldown back again.
    LastUsedMove = MoveSlot::None;
}

void CombatCharacter::TickUltimate()
{
    if (const auto ultimate = GetMove(MoveSlot::Ultimate)) {
        ultimate->AddCooldownTick();
    }
}

void CombatCharacter::ResetCooldowns()
{
    ReduceCooldown(CooldownReset);
}

void CombatCharacter::ReduceCooldown(int value)
{
    for (const auto& [slot, move] : Moves) {
        // Despite its name this raises the timer, which counts up towards the cooldown.
        move->ReduceCooldown(value);
    }
}

void CombatCharacter::UseBestMove(CombatCharacter* target)
{
    for (const MoveSlot slot : {MoveSlot::Ultimate, MoveSlot::Special, MoveSlot::Basic}) {
        if (TryAndUseMoveAI(slot, target)) {
            return;
        }
    }
    // With no usable move the turn is passed on here, since no attack will start that could end
    // it.
    CombatManager->NextTurn();
}

bool CombatCharacter::TryAndUseMoveAI(MoveSlot slot, CombatCharacter* target)
{
    const auto move = GetMove(slot);
    // A hero's move that its level has not unlocked is not the computer's to use either.
    if (!move || !move->CanUse() || (IsPlayer && move->IsMoveLockedByLevel()) ||
        !CombatManager->ShouldAIUseMove(*move->Data, *this)) {
        return false;
    }
    UseMove(slot, target);
    return true;
}

bool CombatCharacter::UseMove(MoveSlot slot, CombatCharacter* target)
{
    const auto move = GetMove(slot);
    if (!move || !move->CanUse()) {
        return false;
    }
    const TargetSelectionMode kind = move->GetRequiredTarget();
    // A given target is replaced when it is missing, or when an ally move points at the other
    // side. If the manager finds none either, it is told that a target is required and the move
    // stays unused, with its cooldown untouched.
    if (kind != TargetSelectionMode::None &&
        (!target || (kind == TargetSelectionMode::Ally && target->IsPlayer != IsPlayer))) {
        target = CombatManager->GetAIAbilityTaget(*move, IsPlayer);
        if (!target) {
            CombatManager->RequireTarget(slot, kind);
            return false;
        }
    }
    ActivateMove(move, target, slot);
    return true;
}

void CombatCharacter::ActivateMove(const std::shared_ptr<CombatMove>& move, CombatCharacter* target, MoveSlot slot)
{
    // The answers that the last hits armed are for those hits' own attackers, never for whatever comes next.
    for (const Ref<CombatCharacter>& fighter : CombatManager->GetCharacters()) {
        fighter->ParryTriggered = false;
        fighter->RetributionTriggered = false;
    }
    LastUsedMove = slot;
    // Use draws the critical roll and restarts the cooldown, so it has to come before IsMoveCrit
    // is asked about this move.
    move->Use();
    Target = target;
    ActiveMove = move;
    // May change Target, so it runs before the camera and the attack read it.
    ObeyTaunts(*move);

    float delay = AttackNonCritWaitDurtion;
    if (IsMoveCrit(*move)) {
        FocusCamera(slot);
        delay = AttackWaitDuration;
    }
    StartAttack(slot, delay, Blow::Own, {*this, &CombatCharacter::OnAttackAnimationDone});
    Bus::Publish(Events::PlayerActionUsed{slot});
    TickReadyStatus(slot);
    if (slot == MoveSlot::Ultimate && IsPlayer) {
        Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::UltimateUsed, 1);
    }
}

void CombatCharacter::ObeyTaunts(const CombatMove& move)
{
    const bool againstEnemy = move.GetRequiredTarget() == TargetSelectionMode::Enemy;
    const bool ignoresTaunts = !againstEnemy || Combatant->CanIgnoreTaunt() ||
                               std::ranges::any_of(move.Data->Components, [](const AbilityComponent& component) {
                                   return component.HasModifier(AbilityComponent::DamageModifiers::IgnoreTaunt);
                               });
    if (ignoresTaunts) {
        // Only for a computer fighter whose chosen target lets it pass by an enemy that would
        // otherwise have forced the attack.
        if (!IsPlayer && Target && !Target->IsTaunting() && againstEnemy && CombatManager->GetForcedTarget(*this)) {
            ShowTauntIgnored();
        }
        return;
    }
    // A chosen target that is taunting is kept, so with two taunting enemies the choice between
    // them stands.
    CombatCharacter* forced = Target && Target->IsTaunting() ? Target.Get() : CombatManager->GetForcedTarget(*this);
    if (forced) {
        Target = *forced;
        forced->SpawnStatusActivationGraphic(StatusType::Taunt);
    }
}

void CombatCharacter::FocusCamera(MoveSlot slot)
{
    ICombatView* view = GetView();
    if (view && view->IsMoveRanged(*this, slot) && Target) {
        CombatManager->FocusOnPoint(GetMidPoint(*Target));
    } else {
        CombatManager->FollowTarget(&GetFollowTarget());
    }
}

Vec3 CombatCharacter::GetMidPoint(const CombatCharacter& target) const
{
    return (GetObject().GetPosition() + target.GetObject().GetPosition()) * 0.5f;
}

void CombatCharacter::StartAttack(MoveSlot slot, float delay, Blow blow, Callback<> onDone)
{
    // Drops a wait still pending, so that only the newest attack goes off.
    WaitForAttack.Dispose();
    OnAttackEnded = std::move(onDone);
    WaitForAttack = Timer::After(*this, delay, [this, slot, blow] {
        // Set when the wait is over and not before, so it describes the blow being struck.
        CurrentBlow = blow;
        ICombatView* view = GetView();
        // Without a view the move is applied at once with no sound or particle, and the attack
        // ends in the same call, so the fight still advances.
        if (!view || !Inited) {
            ApplyMove({}, ParticleType::None, false, false);
            EndAttack();
            return;
        }
        view->StartMove(*this, slot, Target,
                        [this, lifetime = GetLifetime()](const AttackSoundInfo& sound, ParticleType particle,
                                                         bool onAnything, bool ignoreSelf) {
                            return lifetime.IsAlive() && ApplyMove(sound, particle, onAnything, ignoreSelf);
                        },
                        {*this, &CombatCharacter::EndAttack});
    });
}

void CombatCharacter::EndAttack()
{
    // The callback is taken out before it runs, because it may start another attack that stores
    // its own. Clearing it afterwards would wipe that one.
    const Callback<> onDone = std::exchange(OnAttackEnded, {});
    onDone();
}

void CombatCharacter::OnAttackAnimationDone()
{
    if (Target && Target->IsAlive() && !Target->IsStunned() &&
        (Target->ParryTriggered || Target->RetributionTriggered)) {
        CombatManager->CenterCamera();
        // Retribution takes precedence over a parry and goes on to ResolveStatuses below. A
        // counterattack that starts receives ResolveStatuses as its callback, so returning here
        // keeps it from running twice.
        if (Target->RetributionTriggered) {
            Target->ApplyRetribution(LastTrueDamage, *this);
        } else if (Target->CounterAttack(*this, {*this, &CombatCharacter::ResolveStatuses})) {
            return;
        }
    }
    ResolveStatuses();
}

} // namespace Qel::Combat
