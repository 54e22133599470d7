/*
 * Turns combat events on a character into things seen and heard: status visuals, floating texts,
 * particles and sounds. Visuals go through the combat view, which may be absent, while texts and
 * status events are published on the bus and need no view.
 */
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/events/combat_events.h"
#include "game/gamedata/status_effect_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

namespace Qel::Combat {

// Only the first change that asks for a particle gets one while StatusAnimationLocked is set;
// later ones still show without it. The lock is taken even if there is no view to draw on, and is
// not released here.
void CombatCharacter::CreateStatusVisuals(StatusType type, int count, bool add, bool requireParticle)
{
    const bool particle = requireParticle && !StatusAnimationLocked;
    if (particle) {
        StatusAnimationLocked = true;
    }
    if (ICombatView* view = GetView(); view && Inited) {
        view->ShowStatusChange(*this, type, count, add, particle);
    }
}

void CombatCharacter::SpawnStatusActivationGraphic(StatusType status)
{
    if (ICombatView* view = GetView(); view && Inited) {
        view->ShowStatusActivation(*this, status);
    }
    const BaseStatusEffect* active = ActiveStatuses.Find(status);
    // Published with or without a view. The flag is true only for an active status that is not
    // good, so a status no longer present is reported as false.
    Bus::Publish(Events::OnStatusEffectApplied{active && !active->Data->IsGood});
}

void CombatCharacter::ShowTauntIgnored() const
{
    ShowNotice(GameSettingsHolder::Instance().LocalizationKeys.TauntIgnoredKey);
}

// A null refused gives a plain notice; passing the data of a refused status marks the text as
// resisted.
void CombatCharacter::ShowNotice(std::string_view key, const StatusData& refused) const
{
    Events::ShowFloatingCombatText text;
    text.Position = GetStatusSpawnPosition();
    text.Text = LocalizationManager::Instance().GetText(key);
    text.Resisted = refused != nullptr;
    text.EffectData = refused;
    Bus::Publish(text);
}

void CombatCharacter::ShowStatusText(std::string_view key, const StatusData& data) const
{
    Events::ShowFloatingCombatText text;
    text.Position = GetStatusSpawnPosition();
    text.Text = LocalizationManager::Instance().GetText(key);
    text.Damage = true;
    text.EffectData = data;
    Bus::Publish(text);
}

void CombatCharacter::SpawnParticle(ParticleType particle, const CombatCharacter& on) const
{
    if (ICombatView* view = GetView()) {
        // The position comes from the character being hit, but the flipping follows this one, the
        // source of the effect.
        view->SpawnParticle(particle, on.GetDamageSpawnPosition(), Combatant->RequiresFlippingParticles());
    }
}

void CombatCharacter::PlaySound(const AttackSoundInfo& sound)
{
    if (sound.SFX == SfxType::None) {
        return;
    }
    // Copied out so that a delayed lambda does not depend on the caller's AttackSoundInfo still
    // existing.
    const SfxType clip = sound.SFX;
    ShowAfter(sound.Delay, [clip] { AudioManager::Instance().PlaySfx(clip); });
}

// With a delay of zero or less, show runs before this returns; otherwise the timer is handed to
// Occupant to hold.
void CombatCharacter::ShowAfter(float delay, const std::function<void()>& show)
{
    if (delay <= 0) {
        show();
    } else {
        Occupant.Add(Timer::After(Occupant, delay, show));
    }
}

} // namespace Qel::Combat
