// What a fight shows: its fighters, the camera, the HUD, the taunt layer and the fight's screens.
//
// The scene's view registers itself with the scene root (CombatManagerSpawner::View); the fighter slots and the fight
// manager call it. A fight without one (self-play, benchmarks) runs the same rules: wherever the view would have
// called back, the rules go on at once or after the same scaled delay, and taunts and reactions are not shown.
//
// Every call that takes a callback calls it exactly once, unless the scene goes first.
#pragma once

#include "foundation/callback.h"
#include "foundation/geometry.h"
#include "game/combat/move_slot.h"
#include "game/combat/view/graphic_states.h"
#include "game/gamedata/enums/status_type.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qel {
class SceneObject;
}
namespace Qel::GameData {
struct EnemyData;
}

namespace Qel::Combat {

class CombatCharacter;
class CombatEndCondition;
class CombatManager;
struct AttackSoundInfo;
enum class ParticleType : int;

/// The places on a fighter where things appear.
enum class FighterAnchor { Dialog, Damage, Status };

class ICombatView {
public:
    /// The moment of impact of a move: the impact sound, the particle on each target reached, whether it shows on
    /// every target, and whether it skips the attacker. True when the main target is left dead.
    using HitCallback = std::function<bool(const AttackSoundInfo&, ParticleType, bool, bool)>;

    virtual ~ICombatView() = default;

    // Fighters. A slot's look is replaced whenever another combatant takes it.
    /// Loads the look of the slot's combatant; `onReady` runs when it can be seen. The look arrives shown or faded as
    /// the slot wants it by then (`CombatCharacter::IsGraphicShown`).
    virtual void LoadFighter(CombatCharacter& fighter, Callback<> onReady) = 0;
    virtual void FadeFighter(CombatCharacter& fighter, bool in) = 0;
    virtual void ReviveFighter(CombatCharacter& fighter) = 0;
    virtual void SetOutline(CombatCharacter& fighter, OutlineStates state) = 0;
    virtual void SetSorting(CombatCharacter& fighter, SortingStates state) = 0;
    /// Runs at `target` and back, or casts from its place; `onHit` once at the impact, `onDone` once at the end.
    virtual void StartMove(CombatCharacter& attacker, MoveSlot slot, CombatCharacter* target, HitCallback onHit,
                           Callback<> onDone) = 0;
    virtual bool IsMoveRanged(const CombatCharacter& fighter, MoveSlot slot) const = 0;
    virtual void ShowDeath(CombatCharacter& fighter, Callback<> onDone) = 0;
    virtual void OnDamageTaken(CombatCharacter& fighter, bool crit, bool showDamagedEffect) = 0;
    /// The health bar, filled to current health over maximum health on the next frame.
    virtual void UpdateHealthBar(CombatCharacter& fighter) = 0;
    /// The status bar follows the slot's statuses from now on.
    virtual void BindStatusBar(CombatCharacter& fighter) = 0;
    /// `count` stacks of a status came or went. Only the first change of a resolution step plays its particle.
    virtual void ShowStatusChange(CombatCharacter& fighter, GameData::StatusType type, int count, bool add,
                                  bool requireParticle) = 0;
    virtual void ShowStatusActivation(CombatCharacter& fighter, GameData::StatusType type) = 0;
    virtual void SpawnParticle(ParticleType particle, Vec3 position, bool mirror) = 0;
    virtual Vec3 GetAnchor(const CombatCharacter& fighter, FighterAnchor anchor) const = 0;
    /// Null while the fighter has no look.
    virtual SceneObject* GetFollowTarget(const CombatCharacter& fighter) const = 0;
    /// The long press on a fighter.
    virtual void OpenCombatantInfo(CombatCharacter& fighter) = 0;

    // Camera
    virtual void CenterCamera() = 0;
    virtual void FollowTarget(SceneObject& target) = 0;
    virtual void FocusOnPoint(Vec3 point) = 0;
    virtual void ShakeCamera(Vec3 position) = 0;

    // Turn-order strip. `onReady` runs once, at once if the strip is ready already.
    virtual void WhenQueueReady(Callback<> onReady) = 0;
    virtual void PredictQueue() = 0;

    // Action bar and target choice
    virtual void SetActiveCharacter(CombatCharacter& character) = 0;
    virtual void ActivateActionBar(bool active) = 0;
    virtual void LockAndUpdateActionBar() = 0;
    virtual void LockActionBarInput() = 0;
    virtual void UnlockActionBarInput() = 0;
    /// The hint to pick an enemy, or an ally.
    virtual void ShowTargetSelection(bool enemy) = 0;
    /// The layer that dims all but the fighters who may be picked.
    virtual void SetCharactersTint(bool shown) = 0;

    // Taunt layer. A taunt ends by publishing OnTauntsEnded.
    virtual void NoTauntFadeIn() = 0;
    virtual void ShowTaunt(CombatCharacter* talker, const std::string& talkerText, CombatCharacter* responder,
                           const std::string& responderText) = 0;
    virtual void AddReaction(CombatCharacter& talker, const std::string& textKey) = 0;
    virtual bool HasAnyReactions() const = 0;
    /// Shows one of the queued reactions and empties the queue.
    virtual void ShowLastReaction() = 0;
    virtual void ClearReactions() = 0;

    // HUD
    /// The HUD with the fighters' bars and status icons: hidden while a screen of the fight's own covers it.
    virtual void SetMainUIShown(bool shown) = 0;
    virtual void ShowWave(int waveNumber, int waveCount) = 0;
    virtual void SetButtonsShown(bool escape, bool speedControls) = 0;
    virtual void RefreshSpeedButtons() = 0;

    // Screens over the fight. Each is opened under the scene's screen parent on a later frame.
    virtual void ShowWinScreen(int stars) = 0;
    /// `loseCondition` is null when the party fell or gave up.
    virtual void ShowLoseScreen(const CombatEndCondition* loseCondition) = 0;
    virtual void ShowRecoveryOffer() = 0;
    /// The arena's result, with the player's score before the fight and the score that it is expected to reach.
    virtual void ShowPvPResult(bool /*victory*/, int /*fromPoints*/, int /*toPoints*/) {}
    /// The arena's fight clock in place of the waves; an empty text until the clock starts.
    virtual void ShowFightClock(const std::string& /*text*/) {}
    virtual void ShowBossIntro(std::shared_ptr<GameData::EnemyData> boss, Callback<> onIntroFinished) = 0;
    /// Fades the scene out on leaving it; `onDone` runs once the fade is over.
    virtual void FadeOutOnLeave(Callback<> onDone) = 0;
};

} // namespace Qel::Combat
