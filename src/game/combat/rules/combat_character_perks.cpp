/*
 * Connects a fighter to its passive perks. CombatHelpers works out what the perks give; the
 * methods here apply it, as statuses through the combat manager or as components run by the perk's
 * owner, or return it as a number for the hit and status rules. Triggered components go through
 * ApplyTriggeredComponents, which sets the owner's move state aside while they run.
 */
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"

namespace Qel::Combat {

void CombatCharacter::ApplyPerkOnCharacterKilled()
{
    for (const CombatHelpers::ApplyStatus& grant : CombatHelpers::GainStatusOnCharacterKilled(*CombatManager, *this)) {
        CombatManager->AddStatus(*this, grant.Status, 1, grant.IsPermanent, Combatant->GetId());
    }
    // The statuses above go to this fighter, but each ability is run by its own Owner, who may be
    // somebody else.
    for (const CombatHelpers::TriggerAbility& trigger :
         CombatHelpers::TriggerAbilitiesOnCharacterKilled(*CombatManager, *this)) {
        if (trigger.Owner) {
            trigger.Owner->ApplyTriggeredComponents({trigger.AbilityComponent});
        }
    }
}

void CombatCharacter::ApplyPerkOnCharacterDeath()
{
    for (const CombatHelpers::TriggerAbility& trigger : CombatHelpers::TriggerAbilitiesOnCharacterDeath(*this)) {
        if (trigger.Owner) {
            trigger.Owner->ApplyTriggeredComponents({trigger.AbilityComponent});
        }
    }
}

// The saved state lives in this call, so calls may nest: a perk set off by another perk's hit puts
// that perk's hits and blow kind back when it is done.
void CombatCharacter::ApplyTriggeredComponents(const std::vector<AbilityComponent>& components)
{
    // A perk strikes outside any move: its hits are gathered and resolved on their own, and leave the owner's own
    // move as it was.
    std::vector<Hit> ownMove = std::exchange(LatestMoveInstance, {});
    // ApplyMove passes CurrentBlow on to ResolveHits. If it stayed at Perk, the owner's own blow
    // would call for no assist.
    const Blow ownBlow = std::exchange(CurrentBlow, Blow::Perk);
    for (const AbilityComponent& component : components) {
        ApplyAbilityComponent(component);
    }
    // Has to run before the owner's hits are put back, because ResolveHits works on
    // LatestMoveInstance.
    ResolveHits(Blow::Perk);
    CurrentBlow = ownBlow;
    LatestMoveInstance = std::move(ownMove);
}

void CombatCharacter::OnHitEffects(CombatCharacter& target, bool chain)
{
    for (const CombatHelpers::ApplyStatus& grant : CombatHelpers::GainStatusesOnHit(*CombatManager, *this, chain)) {
        CombatManager->AddStatus(grant.ToAttacker ? *this : target, grant.Status, 1, grant.IsPermanent,
                                 Combatant->GetId());
    }
}

// The perks looked up are the target's, yet this fighter is the attacker, so ToAttacker sends a
// status back at the one who struck. The attacker's id is the source either way.
void CombatCharacter::OnDamagedEffects(CombatCharacter& target)
{
    for (const CombatHelpers::ApplyStatus& grant : CombatHelpers::GainStatusesOnDamaged(*CombatManager, target)) {
        CombatManager->AddStatus(grant.ToAttacker ? *this : target, grant.Status, 1, grant.IsPermanent,
                                 Combatant->GetId());
    }
}

// Added to the other damage bonuses: 0.2 means a fifth of the hit's base damage on top.
float CombatCharacter::GetDamageBonusFromPassive(const CombatCharacter& target, bool chain) const
{
    return CombatHelpers::GetDamageBonus(*CombatManager, *this, target, chain);
}

// Called on the target. The damage is multiplied by the result, so 1 leaves it whole and 0.8 takes
// off a fifth.
float CombatCharacter::GetDamageReductionFromPassive(const CombatCharacter& attacker) const
{
    return CombatHelpers::GetDamageReduction(*CombatManager, *this, attacker);
}

// Added to the armour share: 0.1 on an armour of 50 is worth 5 points.
float CombatCharacter::GetArmourMultiplerFromPassive() const
{
    return CombatHelpers::GetArmourMultiplierBonus(*CombatManager, *this);
}

float CombatCharacter::GetHealthBonusFromPassive() const
{
    return CombatHelpers::GetHealthBonus(*CombatManager, *this);
}

float CombatCharacter::GetResistanceBonusFromPassive() const
{
    return CombatHelpers::GetResistanceBonus(*CombatManager, *this);
}

float CombatCharacter::GetDodgeBonusFromPassive() const
{
    return CombatHelpers::GetDodgeBonus(*CombatManager, *this);
}

float CombatCharacter::GetCriticalBonusFromPassive() const
{
    return CombatHelpers::GetCriticalBonus(*CombatManager, *this);
}

float CombatCharacter::GetBlockBonusFromPassive() const
{
    return CombatHelpers::GetBlockBonus(*CombatManager, *this);
}

float CombatCharacter::GetCriticalBonusMultiplierFromPassive() const
{
    return CombatHelpers::GetCriticalDamageBonus(*CombatManager, *this);
}

bool CombatCharacter::IsImmuneToStatus(std::string_view statusId) const
{
    return CombatHelpers::IsImmuneToStatus(statusId, *CombatManager, *this);
}

int CombatCharacter::GetExtraTurnForStatus(std::string_view statusId) const
{
    return CombatHelpers::GetStatusExtraTurn(statusId, *CombatManager, *this);
}

} // namespace Qel::Combat
