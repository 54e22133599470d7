/*
 * Changes a fighter's health, shows the result on screen and carries a defeated fighter through
 * its death. Damage hands over to Die only when a blow takes health from above zero to zero or
 * below and Deathproof does not catch it. Die sets IsDying and leaves the rest to a callback, and
 * FinishDeath then deactivates the fighter and informs the combat manager.
 */
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/events/combat_events.h"
#include "game/liveops/goals/goals_manager.h"

#include <cmath>

namespace Qel::Combat {

void CombatCharacter::Damage(float dmg, bool crit, const StatusData& effectData, ParticleType particle,
                             const AttackSoundInfo& soundInfo, const std::string& damageSourceId,
                             MoveSlot damageSourceSlot)
{
    if (!Combatant) {
        return;
    }
    const float before = Combatant->GetCurrentHealth();
    Combatant->Damage(dmg);
    if (damageSourceSlot == MoveSlot::Special || damageSourceSlot == MoveSlot::Ultimate) {
        wasDamagedByNonBasicAbility = true;
    }
    bool died = false;
    // Health before the blow is tested too, so a death starts once: a further hit on a fighter at
    // 0 has before = 0 and skips this branch.
    if (before > 0 && Combatant->GetCurrentHealth() <= 0) {
        if (HasDeathproof()) {
            ApplyDeathproof();
        } else {
            died = true;
            Die(damageSourceId);
        }
    }
    if (particle != ParticleType::None) {
        SpawnParticle(particle, *this);
    }
    PlaySound(soundInfo);
    CombatManager->ShakeCamera(GetObject().GetPosition());
    if (ICombatView* view = GetView(); view && Inited) {
        // A blow caught by Deathproof leaves died false, so the view treats it as survived.
        view->OnDamageTaken(*this, crit, !died && dmg > 0);
        view->UpdateHealthBar(*this);
    }
    Events::ShowFloatingCombatText text;
    text.Position = GetDamageSpawnPosition();
    text.Text = std::to_string(static_cast<long long>(std::trunc(dmg)));
    text.Damage = true;
    text.Critical = crit;
    text.Player = IsPlayer;
    text.EffectData = effectData;
    Bus::Publish(text);
}

void CombatCharacter::Heal(float amount, const StatusData& data)
{
    if (!IsAlive()) {
        return;
    }
    Combatant->Heal(amount);
    Events::ShowFloatingCombatText text;
    text.Position = GetDamageSpawnPosition();
    text.Text = std::to_string(static_cast<long long>(std::trunc(amount)));
    text.Damage = true;
    text.Heal = true;
    text.EffectData = data;
    Bus::Publish(text);
    if (ICombatView* view = GetView(); view && Inited) {
        view->UpdateHealthBar(*this);
    }
}

void CombatCharacter::Die(const std::string& killerId)
{
    IsDying = true;
    // Only the player's victories count towards goals.
    if (!IsPlayer) {
        auto& goals = Goals::GoalsManager::Instance();
        goals.IterateGoalProgress(GameData::GoalConditionType::HeroEnemiesKilled, 1, killerId);
        // Damage sets this flag before it calls Die, so a killing Special or Ultimate blow already
        // counts against the goal.
        if (!wasDamagedByNonBasicAbility) {
            goals.IterateGoalProgress(GameData::GoalConditionType::EnemiesKilledWithStandard, 1);
        }
    }
    if (ICombatView* view = GetView(); view && Inited) {
        view->ShowDeath(*this, {Occupant, [this] { FinishDeath(); }});
    } else {
        // Without a ready view there is no animation to end the death, so a timer calls
        // FinishDeath instead.
        Occupant.Add(Timer::After(Occupant, DeathDuration, [this] { FinishDeath(); }));
    }
}

void CombatCharacter::FinishDeath()
{
    // The first call clears IsDying, so a second callback cannot report the same death twice.
    if (!IsDying) {
        return;
    }
    IsDying = false;
    SetActive(false);
    CombatManager->CharacterKilled(*this);
}

} // namespace Qel::Combat
