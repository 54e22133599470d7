/*
 * Shows one fighter and plays its moves. A move runs as a chain of phases: StartMove, begin cast,
 * hit, end cast, OnMoveDone; a phase starts the next directly or through a timer or callback held
 * in AttackDisposables. The blow and the end of the move are reported through PendingHit and
 * PendingDone, which are members so that CleanUp can end a move half way. Stills, and the clips
 * outside a move, load under Loads, which Init clears when the view is set up again. During a run
 * the root stays in its place and just the sprite object travels.
 */
#include "game/combat/view/combat_character_graphic.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/easing.h"
#include "foundation/timer.h"
#include "game/combat/rules/combatant.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_ghost.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/core/audio/audio_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::Combat {
namespace {

/// The pale flash of a blow, and how far the fighter reels from it.
constexpr float HitFlashSeconds = 0.06f;
constexpr float RecoilSeconds = 0.2f;
constexpr float RecoilDistance = 0.12f;

} // namespace

CombatCharacterGraphic::CombatCharacterGraphic() : CombatSettings(GameSettingsHolder::Instance().CombatSettings) {}

// Defaulted here, where CombatCharacterGhost is a complete type, which unique_ptr needs to delete
// it.
CombatCharacterGraphic::~CombatCharacterGraphic() = default;

void CombatCharacterGraphic::Init(std::shared_ptr<ICombatant> combatant, Observable<int>* initedCounter,
                                  Ref<UI::HPBarUI> hpBar, bool showGraphic, Callback<> onReady)
{
    // Drops what was still loading for an earlier fighter, so that its still cannot land on this
    // one. OnReady, Combatant and InitedCounter are then set before SetState, which reads the
    // combatant and whose load uses the other two.
    Loads.Clear();
    OnReady = std::move(onReady);
    HpBar = hpBar;
    Combatant = std::move(combatant);
    InitedCounter = initedCounter;
    StatusTint.reset();
    // A name is given just to a cast that has a clip; HandleCastAnimation plays no clip when the
    // name is empty. The name holds the slot, so two slots that share a clip address get separate
    // entries in the player.
    for (auto& [slot, move] : AttackData) {
        if (!move.BeginAnimation.Animation.empty()) {
            move.BeginAnimationName = EnumName(slot) + "_BA";
        }
        if (!move.EndAnimation.Animation.empty()) {
            move.EndAnimationName = EnumName(slot) + "_EA";
        }
    }
    Renderer->SetSprite({});
    Renderer->FlipX = Combatant->RequiresFlippingGraphic();
    SetState(CharacterState::Idle);
    SetSorting(SortingStates::Normal);
    SetOutline(OutlineStates::None);
    const bool anyGhost = std::ranges::any_of(AttackData, [](const auto& entry) { return entry.second.HasGhost; });
    if (!GhostCharacter && anyGhost) {
        GhostCharacter = std::make_unique<CombatCharacterGhost>(Renderer, GetObject(), GhostColor);
    }
    for (const auto& [slot, move] : AttackData) {
        for (const AttackSoundInfo& sound : move.OtherSounds) {
            Audio::AudioManager::Instance().Preload(sound.SFX);
        }
    }
    if (DeathSFX != SfxType{}) {
        Audio::AudioManager::Instance().Preload(DeathSFX);
    }
    if (Shadow) {
        Shadow->SetAlpha(showGraphic ? 1 : 0);
    }
    if (showGraphic) {
        Renderer->SetEnabled(true);
        PlayAppearAnimation();
    } else {
        Renderer->SetEnabled(false);
        if (HpBar) {
            HpBar->Show(false);
        }
    }
}

void CombatCharacterGraphic::SetState(CharacterState state)
{
    // Noted before the load starts, so that OnStateLoaded can tell a still that is out of date.
    State = state;
    AddressableLoader::Load<Sprite>(Combatant->GetStateImageAddress(state),
                                    {Loads, [this, state](Sprite sprite) { OnStateLoaded(state, sprite); }});
}

void CombatCharacterGraphic::OnStateLoaded(CharacterState state, const Sprite& sprite)
{
    // A later pose asked for meanwhile wins.
    if (state == State) {
        Renderer->SetSprite(sprite);
    }
    // Runs for an overtaken still as well, so that whoever waits for the view is not held up by a
    // change of pose. OnReady is emptied as it is called and thus runs once per Init.
    if (InitedCounter) {
        InitedCounter->Set(InitedCounter->Get() + 1);
    }
    std::exchange(OnReady, {})();
}

void CombatCharacterGraphic::SetSorting(SortingStates state)
{
    Renderer->Order = CombatSettings.SortingOrders.Item(state, {}).SortingOrder;
    if (HpBar) {
        HpBar->SetSorting(state);
    }
}

void CombatCharacterGraphic::SetOutline(OutlineStates state)
{
    Renderer->OutlineColor = CombatSettings.OutlineColors.Item(state, Color::Clear());
}

void CombatCharacterGraphic::SetDefaultColor()
{
    Renderer->Overlay = Color::White().WithAlpha(0);
    ApplyTint();
}

void CombatCharacterGraphic::ApplyTint()
{
    Renderer->Tint =
        StatusTint ? CombatSettings.StatusCharacterMaterials.Item(*StatusTint, Color::White()) : Color::White();
}

void CombatCharacterGraphic::PlayAppearAnimation()
{
    Renderer->SetAlpha(0);
    PlayClip(CombatSettings.CharacterAppearAnimationAddress);
}

// The address serves as the clip's name in the player, so a clip is loaded on its first use and
// found there afterwards. `onStarted` receives the clip's length in seconds once it plays, which
// may be after this call has returned.
void CombatCharacterGraphic::PlayClip(const std::string& address, Callback<float> onStarted)
{
    if (const AnimationClip* clip = AnimationComponent->GetClip(address)) {
        AnimationComponent->Play(address);
        onStarted(clip->Length);
        return;
    }
    AddressableLoader::Load<AnimationClip>(address, {Loads, [this, address, onStarted](AnimationClip clip) {
                                                         // Read before the clip is moved into the player.
                                                         const float length = clip.Length;
                                                         AnimationComponent->AddClip(std::move(clip), address);
                                                         AnimationComponent->Play(address);
                                                         onStarted(length);
                                                     }});
}

void CombatCharacterGraphic::FadeOut()
{
    // A fade still under way is stopped, or the two would pull the same alpha in different
    // directions.
    Tweens::Kill(*Renderer);
    Tweens::Fade(*Renderer, 0, FadeDuration);
    if (Shadow) {
        Tweens::Kill(*Shadow);
        Tweens::Fade(*Shadow, 0, FadeDuration);
    }
    if (HpBar) {
        HpBar->Show(false);
    }
}

void CombatCharacterGraphic::FadeIn()
{
    Renderer->SetAlpha(0);
    Renderer->SetEnabled(true);
    Tweens::Kill(*Renderer);
    Tweens::Fade(*Renderer, 1, FadeDuration);
    if (Shadow) {
        Tweens::Kill(*Shadow);
        Tweens::Fade(*Shadow, 1, FadeDuration);
    }
    if (HpBar) {
        HpBar->Show(true);
    }
}

bool CombatCharacterGraphic::IsMoveRanged(MoveSlot slot) const
{
    AttackInformation move;
    // A slot without a move counts as ranged. `move` is read just when TryGetValue has filled it.
    return !AttackData.TryGetValue(slot, move) || move.RangedAttack;
}

// A ranged move steps a fixed distance along x, by HeroRangedStep for a hero and by minus
// CharacterRangedAttackDistance for others. A melee move stops short of the target: from x 0 to a
// target at x 5, with a melee distance of 1, the point is 5 / 5 * (5 - 1) = 4.
Vec3 CombatCharacterGraphic::GetAttackPoint(const AttackInformation& move, Vec3 targetPosition) const
{
    const Vec3 own = GetObject().GetPosition();
    if (move.RangedAttack) {
        const bool hero = std::dynamic_pointer_cast<Hero::BaseHero>(Combatant) != nullptr;
        return own + (hero ? Vec3(HeroRangedStep, 0, 0) : Vec3(-CombatSettings.CharacterRangedAttackDistance, 0, 0));
    }
    const Vec3 toTarget = targetPosition - own;
    const float distance = glm::length(toTarget);
    // Standing on the target gives no direction, and the division below would be by zero.
    if (distance <= 0) {
        return own;
    }
    return own + toTarget / distance * (distance - CombatSettings.CharacterMeleeAttackDistance);
}

void CombatCharacterGraphic::StartMove(MoveSlot moveSlot, CombatCharacterGraphic* target, OnHit onHit,
                                       Callback<> onAnimationDone)
{
    Target = target ? Ref<CombatCharacterGraphic>(*target) : Ref<CombatCharacterGraphic>();
    // Stops the timers and loads of the previous move, so that its phases do not run into this
    // one.
    AttackDisposables.Clear();
    PendingHit = std::move(onHit);
    PendingDone = std::move(onAnimationDone);
    AttackInformation move;
    if (!AttackData.TryGetValue(moveSlot, move)) {
        PendingHit = {};
        PendingDone = {};
        return;
    }
    // Kept for CleanUp, which has to brighten the backdrop again if this move is cut short.
    PendingTint = move.TintBackground;
    if (move.HasGhost && GhostCharacter) {
        GhostCharacter->StartSpawning();
    }
    auto& audio = Audio::AudioManager::Instance();
    for (const SfxType sound :
         {move.AttackSFX, move.ImpactSFX.SFX, move.BeginAnimation.CastSFX, move.EndAnimation.CastSFX}) {
        if (sound != SfxType{}) {
            audio.Preload(sound);
        }
    }
    if (!move.PreventMovement && target && HpBar) {
        HpBar->Show(false);
    }
    auto* tint = CombatBackgroundAnimation::Find();
    if (move.TintBackground && tint) {
        // The cast waits until the backdrop is dark, or until a newer fade cuts this one short.
        // `move` is copied, as the local one is gone by then.
        tint->Fade(true, {AttackDisposables, [this, move] { StartMoveAnimationBeginCastPhase(move); }});
    } else {
        StartMoveAnimationBeginCastPhase(move);
    }
}

void CombatCharacterGraphic::StartMoveAnimationBeginCastPhase(const AttackInformation& move)
{
    // The delays count from here, thus after any darkening: a sound with a delay of 0.2 plays 0.2
    // s into the cast.
    for (const AttackSoundInfo& sound : move.OtherSounds) {
        Timer::After(AttackDisposables, sound.Delay,
                     [sfx = sound.SFX] { Audio::AudioManager::Instance().PlaySfx(sfx); });
    }
    SetOutline(OutlineStates::None);
    HandleCastAnimation(move.BeginAnimation, move.BeginAnimationName,
                        [this, move] { StartMoveAnimationHitPhase(move); });
}

// Clip, particle and sound are independent, and each is left out when unset. `nextPhase` follows
// after Duration whether or not the clip has loaded: with a Duration of 0.5 it runs half a second
// later, and with 0 it runs before this call returns.
void CombatCharacterGraphic::HandleCastAnimation(const CastAnimation& animation, const std::string& animationName,
                                                 std::function<void()> nextPhase)
{
    if (!animation.Animation.empty() && !animationName.empty()) {
        if (AnimationComponent->GetClip(animationName)) {
            AnimationComponent->Play(animationName);
        } else {
            AddressableLoader::Load<AnimationClip>(animation.Animation,
                                                   {AttackDisposables, [this, animationName](AnimationClip clip) {
                                                        AnimationComponent->AddClip(std::move(clip), animationName);
                                                        AnimationComponent->Play(animationName);
                                                    }});
        }
    }
    if (animation.CastParticleType != ParticleType::None && CastParticleSpawnRoot) {
        CreateMoveParticle(CastParticleSpawnRoot->GetPosition(), animation.CastParticleType, false);
    }
    if (animation.CastSFX != SfxType{}) {
        Audio::AudioManager::Instance().PlaySfx(animation.CastSFX);
    }
    if (animation.Duration > 0) {
        Timer::After(AttackDisposables, animation.Duration, std::move(nextPhase));
    } else {
        nextPhase();
    }
}

// Has two ways to strike. In place, the blow lands at once and AttackWaitDuration is not used;
// otherwise AttackSequence runs the sprite to the attack point and lands the blow there. Both
// centre the camera after the blow and hold longer when PendingHit returns true, which is taken as
// a kill.
void CombatCharacterGraphic::StartMoveAnimationHitPhase(const AttackInformation& move)
{
    // A target whose view went meanwhile leaves the blow to land in place.
    if (move.PreventMovement || !Target) {
        if (move.SwingParticleType != ParticleType::None && AttackParticleSpawnRoot) {
            CreateMoveParticle(AttackParticleSpawnRoot->GetPosition(), move.SwingParticleType,
                               move.MirrorSwingParticle);
        }
        if (move.AttackSFX != SfxType{}) {
            Audio::AudioManager::Instance().PlaySfx(move.AttackSFX);
        }
        const bool killed = PendingHit && PendingHit(move.ImpactSFX, move.DamageReceiveParticleType,
                                                     move.ApplyHitParticleOnAnything, move.HitParticleIgnoreSelf);
        if (CombatCamera* camera = CombatCamera::Find()) {
            camera->Center();
        }
        if (killed) {
            Timer::After(AttackDisposables, DeathWaitDuration, [this, move] { StartMoveAnimationEndPhase(move); });
        } else {
            StartMoveAnimationEndPhase(move);
        }
        return;
    }
    SetState(CharacterState::Attack);
    const Vec3 attackPoint = GetAttackPoint(move, Target->GetObject().GetPosition());
    AttackSequence(move, attackPoint);
    // This timer and the next count from the start of the run, not from the arrival, so sound and
    // swing meet the blow only if their settings fit the length of the run.
    Timer::After(AttackDisposables, CombatSettings.CharacterMoveToAttackSoundSpawnTime, [sfx = move.AttackSFX] {
        if (sfx != SfxType{}) {
            Audio::AudioManager::Instance().PlaySfx(sfx);
        }
    });
    Timer::After(AttackDisposables, CombatSettings.CharacterMoveToAttackSpawnParticleTime, [this, move] {
        if (AttackParticleSpawnRoot) {
            CreateMoveParticle(AttackParticleSpawnRoot->GetPosition(), move.SwingParticleType,
                               move.MirrorSwingParticle);
        }
    });
}

// Steps through Run, Wait, Pause and Return, one call per frame. The state sits behind a shared
// pointer, so copies of the callback share it. Run passes into Wait, and Pause into Return, within
// one frame; the blow falls as Wait ends, and Pause begins a frame later.
void CombatCharacterGraphic::AttackSequence(const AttackInformation& move, Vec3 attackPoint)
{
    enum class Phase { Run, Wait, Pause, Return };
    struct Routine {
        Phase Step = Phase::Run;
        float Time = 0;
        Vec3 From{0, 0, 0};
        bool Started = false;
    };
    const auto routine = std::make_shared<Routine>();
    const auto ease = Easing::GetEasingFunction(CombatSettings.MovementFunction);
    const float duration = CombatSettings.CharacterMoveToAttackDuration;
    SceneObject& sprite = Renderer->GetObject();
    Timer::While(AttackDisposables, [this, routine, ease, duration, attackPoint, move, &sprite] {
        Routine& r = *routine;
        switch (r.Step) {
        case Phase::Run:
            if (!r.Started) {
                r.From = sprite.GetPosition();
                r.Started = true;
            }
            if (r.Time <= duration) {
                // Example: from x 0 to an attack point at x 4, an ease value of 0.5 puts the
                // sprite at x 2. The clamp keeps an ease that overshoots from carrying it past the
                // point.
                Vec3 at =
                    r.From + (attackPoint - r.From) * std::clamp(ease(duration > 0 ? r.Time / duration : 1), 0.f, 1.f);
                // The depth stays the stage's, which a panel over the fight moves out of sight.
                at.z = sprite.GetPosition().z;
                sprite.SetPosition(at);
                r.Time += Time::Delta();
                return true;
            }
            r.Step = Phase::Wait;
            r.Time = 0;
            [[fallthrough]];
        case Phase::Wait:
            if (r.Time <= move.AttackWaitDuration) {
                r.Time += Time::Delta();
                return true;
            }
            r.Time = 0;
            if (PendingHit && PendingHit(move.ImpactSFX, move.DamageReceiveParticleType,
                                         move.ApplyHitParticleOnAnything, move.HitParticleIgnoreSelf)) {
                // A kill starts the pause below zero. With OnHitWaitDuration at 0.3 and
                // DeathWaitDuration at 1, say, the time runs from -1 to 0.3, and the fighter
                // stands for 1.3 s instead of 0.3.
                r.Time -= DeathWaitDuration;
            }
            if (CombatCamera* camera = CombatCamera::Find()) {
                camera->Center();
            }
            r.Step = Phase::Pause;
            return true;
        case Phase::Pause:
            if (r.Time <= OnHitWaitDuration) {
                r.Time += Time::Delta();
                return true;
            }
            r.Step = Phase::Return;
            r.Time = 0;
            // The way back is in local space, where home is zero under the root, so it is the
            // start scaled down: from local x 4, an ease value of 0.25 gives 4 * 0.75 = 3.
            r.From = sprite.GetLocalPosition();
            [[fallthrough]];
        case Phase::Return:
            if (r.Time <= duration) {
                sprite.SetLocalPosition(r.From *
                                        (1 - std::clamp(ease(duration > 0 ? r.Time / duration : 1), 0.f, 1.f)));
                r.Time += Time::Delta();
                return true;
            }
            StartMoveAnimationEndPhase(move);
            return false;
        }
        return false;
    });
}

void CombatCharacterGraphic::StartMoveAnimationEndPhase(const AttackInformation& move)
{
    // The last frame of the return can stop a little short of home, so the sprite is put there
    // exactly.
    Renderer->GetObject().SetLocalPosition({0, 0, 0});
    SetState(CharacterState::Idle);
    HandleCastAnimation(move.EndAnimation, move.EndAnimationName, [this, move] { OnMoveDone(move); });
}

void CombatCharacterGraphic::OnMoveDone(const AttackInformation& move)
{
    if (GhostCharacter) {
        GhostCharacter->StopSpawning();
    }
    if (HpBar) {
        HpBar->Show(true);
    }
    // Taken out before it is called, as the listener may start the next move at once and set its
    // own PendingDone and PendingHit.
    const Callback<> done = std::exchange(PendingDone, {});
    PendingHit = {};
    PendingTint = false;
    auto* tint = CombatBackgroundAnimation::Find();
    if (move.TintBackground && tint) {
        tint->Fade(false, done);
    } else {
        done();
    }
}

void CombatCharacterGraphic::CreateMoveParticle(Vec3 position, ParticleType type, bool mirror) const
{
    CombatParticleSpawner* spawner = CombatParticleSpawner::Find();
    if (type == ParticleType::None || !spawner) {
        return;
    }
    const bool flip = Combatant && Combatant->RequiresFlippingParticles();
    // The particle may be handed over later, when Target could already belong to another move, so
    // the lambda keeps its own reference.
    const Ref<CombatCharacterGraphic> target = Target;
    spawner->SpawnParticle(type, position, [mirror, flip, target](BuildingParticleBehaviour& particle) {
        particle.Mirror(mirror);
        particle.Flip(flip);
        if (auto* shot = dynamic_cast<TargetedParticle*>(&particle); shot && target) {
            shot->MoveTo(target->GetDamageSpawnPosition());
        }
    });
}

Vec3 CombatCharacterGraphic::GetDamageSpawnPosition() const
{
    return DamageSpawnPosition->GetPosition();
}

Vec3 CombatCharacterGraphic::GetStatusSpawnPosition() const
{
    return StatusSpawnPosition->GetPosition();
}

Vec3 CombatCharacterGraphic::GetDialogSpawnPosition() const
{
    return DialogPosition->GetPosition();
}

SceneObject& CombatCharacterGraphic::GetFollowTarget() const
{
    // The sprite, not the root, because the root stays behind when the fighter runs.
    return Renderer->GetObject();
}

void CombatCharacterGraphic::OnDamageTaken(bool wasCrit)
{
    if (wasCrit) {
        Audio::AudioManager::Instance().PlaySfx(CombatSettings.DamageReceivedSfx);
    } else if (DamageReceivedCriticalSFX != SfxType{}) {
        Audio::AudioManager::Instance().PlaySfx(DamageReceivedCriticalSFX);
    }
}

void CombatCharacterGraphic::ShowDamagedEffect()
{
    SetDefaultColor();
    // The flash and the recoil are our hit clip: quick enough to read, short enough not to hold up the move.
    SceneObject& sprite = Renderer->GetObject();
    Tweens::Kill(sprite);
    Renderer->Overlay = Color::White();
    // The flash holds full white for 0.06 s, the delay, and then fades over another 0.06 s.
    Tweens::To<float>(
        *this, [this] { return Renderer->Overlay.A; }, [this](float a) { Renderer->Overlay.A = a; }, 0.f,
        HitFlashSeconds)
        .SetDelay(HitFlashSeconds);
    // A flipped sprite reels towards positive x, others towards negative x: 0.12 units out in 0.06
    // s, then back in 0.14 s with a slight overshoot.
    const float away = Renderer->FlipX ? RecoilDistance : -RecoilDistance;
    Sequence(sprite)
        .Append(Tweens::LocalMove(sprite, {away, 0, 0}, RecoilSeconds * 0.3f))
        .Append(Tweens::LocalMove(sprite, {0, 0, 0}, RecoilSeconds * 0.7f).SetEase(Ease::OutBack));
}

void CombatCharacterGraphic::PlayStatusAnimation(const std::string& clipName, StatusType status)
{
    // The tint comes when the clip has played through: its length becomes the delay.
    PlayClip(clipName, {Loads, [this, status](float length) { ApplyStatusMaterialAfterDelay(length, status); }});
}

void CombatCharacterGraphic::ApplyStatusMaterialAfterDelay(float delay, StatusType status)
{
    // One delay at a time: a newer status replaces the one whose tint is still pending.
    MaterialApplyDelay.Dispose();
    MaterialApplyDelay = Timer::After(*this, delay, [this, status] {
        ApplyStatusMaterial(status);
        MaterialApplyDelay.Dispose();
    });
}

void CombatCharacterGraphic::ApplyStatusMaterial(StatusType status)
{
    if (CombatSettings.StatusCharacterMaterials.ContainsKey(status)) {
        StatusTint = status;
        ApplyTint();
    }
    if (std::string clip; CombatSettings.StatusCharacterMaterialAnimations.TryGetValue(status, clip)) {
        PlayClip(clip);
    }
}

void CombatCharacterGraphic::ResetSpriteMaterial(StatusType status)
{
    // A later status may have taken the tint over, and ending this one must not remove it.
    if (CombatSettings.StatusCharacterMaterials.ContainsKey(status) && StatusTint == status) {
        StatusTint.reset();
        ApplyTint();
    }
    if (std::string clip; CombatSettings.StatusCharacterMaterialAnimations.TryGetValue(status, clip) &&
                          AnimationComponent->GetClip(clip)) {
        // Put at its end and stopped a frame later, which gives the player a frame to apply the
        // closing pose before the clip halts.
        AnimationComponent->JumpToEnd(clip);
        Timer::NextFrame(*this, [this, clip] { AnimationComponent->Stop(clip); });
    }
}

void CombatCharacterGraphic::ShowDeath(bool player, Callback<> onDone)
{
    // A status tint still pending would otherwise colour the fighter as it falls.
    MaterialApplyDelay.Dispose();
    const std::string& clip =
        player ? CombatSettings.PlayerDeathAnimationAddress : CombatSettings.EnemyDeathAnimationAddress;
    if (DeathSFX != SfxType{}) {
        Audio::AudioManager::Instance().PlaySfx(DeathSFX);
    }
    if (AnimationComponent->GetClip(clip)) {
        PlayDeathAnimation(clip, std::move(onDone));
        return;
    }
    AddressableLoader::Load<AnimationClip>(clip, {Loads, [this, clip, onDone](AnimationClip loaded) {
                                                      AnimationComponent->AddClip(std::move(loaded), clip);
                                                      PlayDeathAnimation(clip, onDone);
                                                  }});
}

void CombatCharacterGraphic::PlayDeathAnimation(const std::string& clip, Callback<> onDone)
{
    SetState(CharacterState::Defeat);
    if (auto* tint = CombatBackgroundAnimation::Find()) {
        tint->Fade(true);
    }
    AnimationComponent->Play(clip);
    // The wait is OnDeathDuration, whatever the clip's length; the backdrop starts to brighten
    // right after `onDone`.
    Timer::After(AttackDisposables, OnDeathDuration, [onDone] {
        onDone();
        if (auto* tint = CombatBackgroundAnimation::Find()) {
            tint->Fade(false);
        }
    });
}

void CombatCharacterGraphic::Revive()
{
    MaterialApplyDelay.Dispose();
    // Stopped before the resets below, or a running clip could write over them. StatusTint is
    // likewise cleared before SetDefaultColor, which would apply it again.
    AnimationComponent->Stop();
    StatusTint.reset();
    SetDefaultColor();
    Renderer->SetColor(Color::White());
    Renderer->GetObject().SetLocalPosition({0, 0, 0});
    Renderer->GetObject().SetLocalScale(1);
    Renderer->GetObject().SetLocalRotation(0);
    SetState(CharacterState::Idle);
    PlayAppearAnimation();
}

void CombatCharacterGraphic::CleanUp()
{
    // Has to come first. Fade(false) below calls the callback of a darkening it cuts short, and
    // that one would start the cast phase if it were still bound.
    AttackDisposables.Clear();
    // The fighter's slot waits for the end of its move, also when the fighter falls or is replaced half way (its own
    // sacrifice, a summon into its slot): the move ends at once, on a later frame, and the backdrop comes back.
    PendingHit = {};
    if (Callback<> done = std::exchange(PendingDone, {})) {
        if (std::exchange(PendingTint, false)) {
            if (auto* tint = CombatBackgroundAnimation::Find()) {
                tint->Fade(false);
            }
        }
        // Tied neither to this object nor to AttackDisposables, so it can still run when CleanUp
        // is called from OnDestroyed.
        Timer::Start(done, 0, Timer::Repeat::No);
    }
    if (GhostCharacter) {
        GhostCharacter->ForceEnd();
    }
}

void CombatCharacterGraphic::OnDestroyed()
{
    CleanUp();
    MaterialApplyDelay.Dispose();
    GhostCharacter.reset();
}

} // namespace Qel::Combat
