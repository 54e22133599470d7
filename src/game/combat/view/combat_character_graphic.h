// How one fighter looks in a fight: the still of its pose, its outline, its fades, and the moves it plays.
//
// A view belongs to its fighter slot and is set up again for every combatant that stands in it. A move is one chain
// of timers and per-frame steps held in AttackDisposables: a new move drops the chain, and none of its callbacks runs
// afterwards; CleanUp, the view's disabling or its end drops the chain too, but still ends the move once, on a later
// frame. A move that has no AttackInformation for its slot plays nothing and calls
// neither of its callbacks, so the caller must not wait for it.
#pragma once

#include "engine/motion/gradient.h"
#include "engine/scene/component.h"
#include "foundation/observable.h"
#include "foundation/serializable_dictionary.h"
#include "game/combat/character_state.h"
#include "game/combat/move_slot.h"
#include "game/combat/view/attack_information.h"
#include "game/combat/view/graphic_states.h"
#include "game/gamedata/enums/status_type.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {
class ClipPlayer;
class Sprite;
class SpriteRenderer;
struct AnimationClip;
} // namespace Qel
namespace Qel::Settings {
struct CombatSettings;
struct LaterFile;
} // namespace Qel::Settings
namespace Qel::UI {
class HPBarUI;
}

namespace Qel::Combat {

class CombatCharacterGhost;
class ICombatant;

class CombatCharacterGraphic : public Component {
public:
    using CharacterState = Combat::CharacterState;
    using OutlineStates = Combat::OutlineStates;
    using SortingStates = Combat::SortingStates;
    using StatusType = GameData::StatusType;
    using AttackDataDictionary = SerializableDictionary<MoveSlot, AttackInformation>;
    /// Lands the blow: (impact sound, receive particle, on anything, ignore self). True when the target fell.
    using OnHit = std::function<bool(const AttackSoundInfo&, ParticleType, bool, bool)>;

    static constexpr std::string_view OnHitAnimation = "OnHit";
    static constexpr std::string_view AppearAnimation = "AppearAnimation";
    // In seconds
    static constexpr float OnHitWaitDuration = 0.2f;
    static constexpr float OnDeathDuration = 0.8f;
    static constexpr float DeathWaitDuration = 0.6f;
    static constexpr float FadeDuration = 0.2f;
    /// A ranged hero steps this far to the right, whatever the settings say.
    static constexpr float HeroRangedStep = 1;

    // Wired by the template
    Ref<SpriteRenderer> Renderer;
    /// Fades with the fighter.
    Ref<SpriteRenderer> Shadow;
    Ref<SceneObject> DamageSpawnPosition;
    Ref<SceneObject> StatusSpawnPosition;
    Ref<SceneObject> DialogPosition;
    /// In world units above the slot.
    float HealthBarHeight = 0;
    AttackDataDictionary AttackData;
    Ref<SceneObject> AttackParticleSpawnRoot;
    Ref<SceneObject> CastParticleSpawnRoot;
    Gradient GhostColor{Color::White().WithAlpha(0.5f), Color::White().WithAlpha(0)};
    Ref<ClipPlayer> AnimationComponent;
    SfxType DeathSFX{};
    SfxType DamageReceivedCriticalSFX{};

    CombatCharacterGraphic();
    ~CombatCharacterGraphic() override;

    /// `initedCounter` is raised by one for every pose still that arrives; it must outlive the view. `onReady` runs
    /// once, when the first still has arrived.
    void Init(std::shared_ptr<ICombatant> combatant, Observable<int>* initedCounter, Ref<UI::HPBarUI> hpBar,
              bool showGraphic, Callback<> onReady = {});
    void SetState(CharacterState state);
    CharacterState GetState() const { return State; }
    void SetSorting(SortingStates state);
    void SetOutline(OutlineStates state);
    void SetDefaultColor();
    void PlayAppearAnimation();
    void FadeOut();
    void FadeIn();
    float GetHealthBarHeight() const { return HealthBarHeight; }

    /// `target` is the view of the move's main target, or null for a move without one.
    void StartMove(MoveSlot moveSlot, CombatCharacterGraphic* target, OnHit onHit, Callback<> onAnimationDone);
    bool IsMoveRanged(MoveSlot slot) const;
    /// The point a move runs to, in the world.
    Vec3 GetAttackPoint(const AttackInformation& move, Vec3 targetPosition) const;

    Vec3 GetDamageSpawnPosition() const;
    Vec3 GetStatusSpawnPosition() const;
    Vec3 GetDialogSpawnPosition() const;
    SceneObject& GetFollowTarget() const;

    /// The sound of a blow received.
    void OnDamageTaken(bool wasCrit);
    /// The flash and recoil of a blow received.
    void ShowDamagedEffect();
    void PlayStatusAnimation(const std::string& clipName, StatusType status);
    void ApplyStatusMaterialAfterDelay(float delay, StatusType status);
    void ApplyStatusMaterial(StatusType status);
    void ResetSpriteMaterial(StatusType status);
    /// `onDone` runs OnDeathDuration after the fall begins.
    void ShowDeath(bool player, Callback<> onDone);
    void Revive();

    /// Drops the move under way and the trail; the move's end still runs once, on a later frame.
    void CleanUp();

    void OnDisabled() override { CleanUp(); }
    void OnDestroyed() override;

private:
    void StartMoveAnimationBeginCastPhase(const AttackInformation& move);
    void HandleCastAnimation(const CastAnimation& animation, const std::string& animationName,
                             std::function<void()> nextPhase);
    void StartMoveAnimationHitPhase(const AttackInformation& move);
    void AttackSequence(const AttackInformation& move, Vec3 attackPoint);
    void StartMoveAnimationEndPhase(const AttackInformation& move);
    void OnMoveDone(const AttackInformation& move);
    void CreateMoveParticle(Vec3 position, ParticleType type, bool mirror) const;
    /// Plays a clip of content/clips, loading it the first time.
    void PlayClip(const std::string& address, Callback<float> onStarted = {});
    void PlayDeathAnimation(const std::string& clip, Callback<> onDone);
    void ApplyTint();
    void OnStateLoaded(CharacterState state, const Sprite& sprite);

    const Settings::CombatSettings& CombatSettings;
    std::shared_ptr<ICombatant> Combatant;
    Observable<int>* InitedCounter = nullptr;
    Ref<UI::HPBarUI> HpBar;
    Ref<CombatCharacterGraphic> Target;
    OnHit PendingHit;
    Callback<> PendingDone;
    /// The move under way darkened the backdrop.
    bool PendingTint = false;
    Callback<> OnReady;
    CharacterState State = CharacterState::Idle;
    /// The tint that a status lays over the fighter, if any.
    std::optional<StatusType> StatusTint;

    DisposableGroup AttackDisposables{*this};
    DisposableGroup Loads{*this};
    Subscription MaterialApplyDelay;
    std::unique_ptr<CombatCharacterGhost> GhostCharacter;
};

/// The fighters' moves and death sounds, as content/settings/fighter_views.json gives them.
struct FighterViewSettings;
/// Reads them, where the first fighter is drawn; their owner keeps them for as long as the game runs.
std::shared_ptr<const FighterViewSettings> ReadFighterViews();
/// A view for any combatant: its stills come from the combatant, its moves from the fighter's entry in `views` (or the
/// defaults there).
Node BuildCombatCharacterView(std::string_view fighterId, const FighterViewSettings& views);
/// How settings/fighter_views.json is read, where the first fighter is drawn.
Settings::LaterFile FighterViewsFile();

} // namespace Qel::Combat
