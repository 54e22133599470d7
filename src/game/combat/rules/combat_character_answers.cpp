/*
 * Handles how characters respond to blows outside their own turn: evading, countering, assisting,
 * reflecting damage and surviving a fatal hit. Each response depends on a status in
 * ActiveStatuses, shows its activation graphic and, in several cases, uses up part of the status.
 * Counters and assists both go through StrikeOutOfTurn, which launches the basic move with a
 * callback for when the strike is done.
 */
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat {

bool CombatCharacter::EvadeAttack()
{
    BaseStatusEffect* evade = ActiveStatuses.Find(StatusType::Evade);
    if (!evade) {
        return false;
    }
    // Shown before the charge is spent, because the graphic looks the status up in ActiveStatuses
    // to tell good from bad and would not find it once removed.
    SpawnStatusActivationGraphic(StatusType::Evade);
    evade->OnHit();
    if (evade->GetCount() == 0) {
        CombatManager->RemoveStatus(*this, evade->Id, 1, false);
    }
    return true;
}

// Replaces Target and ActiveMove, so whatever they held is gone afterwards. Without a basic move
// it returns false, leaves both alone and never calls onDone; the caller must then finish the work
// itself.
bool CombatCharacter::StrikeOutOfTurn(CombatCharacter& target, Blow blow, Callback<> onDone)
{
    const auto basic = GetMove(MoveSlot::Basic);
    if (!basic) {
        return false;
    }
    Target = target;
    ActiveMove = basic;
    if (IsMoveCrit(*basic)) {
        FocusCamera(MoveSlot::Basic);
    }
    StartAttack(MoveSlot::Basic, AttackWaitDuration, blow, std::move(onDone));
    return true;
}

bool CombatCharacter::CounterAttack(CombatCharacter& target, Callback<> onCounterAttackDone)
{
    // Cleared before the strike is tried, so the flag is down even when there is no basic move to
    // answer with.
    ParryTriggered = false;
    SpawnStatusActivationGraphic(StatusType::Parry);
    return StrikeOutOfTurn(target, Blow::Own, std::move(onCounterAttackDone));
}

bool CombatCharacter::AssistAttack(CombatCharacter& target, Callback<> onCounterAttackDone)
{
    SpawnStatusActivationGraphic(StatusType::Assist);
    return StrikeOutOfTurn(target, Blow::Assist, std::move(onCounterAttackDone));
}

// Sends at most one ally, the first in the manager's order that CanAssist accepts, against a
// target that still has health.
void CombatCharacter::ApplyAssistEffect(CombatCharacter& target)
{
    if (!HasAvailableAssist() || target.Combatant->GetCurrentHealth() <= 0) {
        return;
    }
    for (const Ref<CombatCharacter>& ally : CombatManager->GetCharacters()) {
        if (!CanAssist(*ally)) {
            continue;
        }
        // Raised before the strike starts, so the assist is already counted if the attack calls
        // back at once.
        ++CombatManager->ActiveAssists;
        // ResolveStatuses must run on either path: as the callback when the strike starts, or
        // directly below when it cannot. Only a strike that starts uses up a tick of Assist.
        if (ally->AssistAttack(target, {*ally, &CombatCharacter::ResolveStatuses})) {
            ally->TickStatus(StatusType::Assist);
        } else {
            ally->ResolveStatuses();
        }
        return;
    }
}

bool CombatCharacter::HasAvailableAssist() const
{
    return std::ranges::any_of(CombatManager->GetCharacters(),
                               [this](const Ref<CombatCharacter>& ally) { return CanAssist(*ally); });
}

bool CombatCharacter::CanAssist(const CombatCharacter& ally) const
{
    // The striker itself never assists, nor does one who has fallen.
    return &ally != this && ally.IsPlayer == IsPlayer && !ally.IsAttacker && ally.IsAlive() && ally.HasAssist();
}

// Returns a share of the damage received to the target: a Value of 0.3 on a blow of 40 deals 12.
// The flag is cleared first, even if the status has since gone.
void CombatCharacter::ApplyRetribution(float damage, CombatCharacter& target)
{
    RetributionTriggered = false;
    const BaseStatusEffect* retribution = ActiveStatuses.Find(StatusType::Retribution);
    if (!retribution) {
        return;
    }
    // Data is kept in a local, so nothing after the blow relies on the pointer into
    // ActiveStatuses.
    const StatusData data = retribution->Data;
    target.Damage(data->Value * damage, false, data, ParticleType::StatusActiveRetribution, {}, Combatant->GetId(),
                  MoveSlot::None);
    SpawnStatusActivationGraphic(StatusType::Retribution);
}

// Sets health to exactly 1 without looking at what it was, so the caller must pick the moment. The
// graphic comes before the tick, while the status is still there to be looked up.
void CombatCharacter::ApplyDeathproof()
{
    if (!HasDeathproof()) {
        return;
    }
    Combatant->SetHealth(1);
    SpawnStatusActivationGraphic(StatusType::Deathproof);
    TickStatus(StatusType::Deathproof);
}

void CombatCharacter::RemoveOnHitStatusEffect(StatusType statusType)
{
    BaseStatusEffect* status = ActiveStatuses.Find(statusType);
    if (!status) {
        return;
    }
    status->OnHit();
    if (status->GetCount() == 0) {
        CombatManager->RemoveStatus(*this, status->Id, 1, false);
    }
}

void CombatCharacter::RemoveOnHitStatuses(CombatCharacter& target)
{
    for (auto& [type, status] : target.ActiveStatuses) {
        const int before = status.GetCount();
        status.OnHit();
        // Only a status that this hit brought from above zero to zero is removed; one that already
        // stood at zero is passed over.
        if (before > 0 && status.GetCount() == 0) {
            target.CombatManager->RemoveStatus(target, status.Id, 1, false);
        }
    }
}

} // namespace Qel::Combat
