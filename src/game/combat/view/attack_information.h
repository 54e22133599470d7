// How a fighter's view plays each of its moves: the phases, their effects and their sounds.
#pragma once

#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"

#include <string>
#include <vector>

namespace Qel::Combat {

/// The opening or closing flourish of a move.
struct CastAnimation {
    /// A clip address under content/clips; empty for none.
    std::string Animation;
    ParticleType CastParticleType = ParticleType::None;
    /// In seconds. The phase after it waits this long, whatever the clip's own length.
    float Duration = 0;
    SfxType CastSFX{};

    QEL_JSON(Animation, CastParticleType, Duration, CastSFX)
};

struct AttackInformation {
    CastAnimation BeginAnimation;
    CastAnimation EndAnimation;
    ParticleType SwingParticleType = ParticleType::None;
    ParticleType DamageReceiveParticleType = ParticleType::None;
    /// Steps forward instead of running to the target.
    bool RangedAttack = false;
    /// In seconds, at the attack point before the blow lands.
    float AttackWaitDuration = 0;
    bool TintBackground = false;
    /// Played where the fighter stands.
    bool PreventMovement = false;
    /// Leaves after-images while it moves.
    bool HasGhost = false;
    bool ApplyHitParticleOnAnything = false;
    bool HitParticleIgnoreSelf = false;
    bool MirrorSwingParticle = false;
    SfxType AttackSFX{};
    AttackSoundInfo ImpactSFX;
    std::vector<AttackSoundInfo> OtherSounds;
    /// Set when the view starts: the slot's name and "_BA" or "_EA".
    std::string BeginAnimationName;
    std::string EndAnimationName;

    QEL_JSON(BeginAnimation, EndAnimation, SwingParticleType, DamageReceiveParticleType, RangedAttack,
             AttackWaitDuration, TintBackground, PreventMovement, HasGhost, ApplyHitParticleOnAnything,
             HitParticleIgnoreSelf, MirrorSwingParticle, AttackSFX, ImpactSFX, OtherSounds)
};

} // namespace Qel::Combat
