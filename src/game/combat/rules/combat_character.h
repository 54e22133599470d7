// One fixed fighter slot of the combat scene, and the rules that run on whoever stands in it.
//
// A slot is reused for later waves, summons and revivals. It works with or without a view (ICombatView): without one
// an attack lands and ends at once, and a death plays for DeathDuration. Every action that it starts ends in exactly
// one ResolveStatuses, and every fall in exactly one CombatManager::CharacterKilled, even when the fighter dies or is
// replaced half way. Each section below has a .cpp of its own.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/observable.h"
#include "game/combat/rules/base_status_effect.h"
#include "game/combat/rules/combatant.h"
#include "game/combat/rules/damage_instance.h"
#include "game/combat/rules/fighter_tags.h"
#include "game/combat/view/graphic_states.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Sprite;
}

namespace Qel::Combat {

class CombatCharacter;
class CombatManager;
class ICombatView;
class CombatPassive;
struct AttackSoundInfo;
enum class ParticleType : int;

using Fighters = std::vector<Ref<CombatCharacter>>;

class CombatCharacter : public Component, public PressHandler, public ClickHandler {
public:
    using MoveSlot = Combat::MoveSlot;
    using DamageInstance = Combat::DamageInstance;
    using AbilityComponent = GameData::AbilityComponent;
    using StatusType = GameData::StatusType;
    using StatusData = std::shared_ptr<GameData::StatusEffectData>;
    /// Run at once, for each fighter that a component reaches. May be empty.
    using TargetAction = std::function<void(CombatCharacter&)>;

    using OtherTags = FighterTags;

    static constexpr std::string_view CharacterViewSuffix = "_view";
    // In seconds
    static constexpr float AttackWaitDuration = 0.2f;
    static constexpr float AttackNonCritWaitDurtion = 0.05f;
    static constexpr float WaitForCameraCenter = 0.3f;
    static constexpr float DelayOnStartEffectsVisuals = 1.0f;
    /// The share of its health at which a fighter that is hit may cry out.
    static constexpr float LowHealthThreshold = 0.1f;
    /// How long a fall takes in a fight that nobody watches.
    static constexpr float DeathDuration = 0.8f;

    CombatCharacter();
    ~CombatCharacter() override;

    // The slot (combat_character.cpp)
    void Init(Combat::CombatManager& combatManager);
    /// The view loads on a later frame and then counts itself in `initedCounter`, which must outlive the slot's fight.
    void Setup(std::shared_ptr<ICombatant> combatant, Observable<int>& initedCounter, OtherTags otherTags);
    void SetEmpty();
    void Revive(float hpPercent);
    void FadeOut();
    void FadeIn();
    void SetOutlineState(OutlineStates state);
    void SetSortingState(SortingStates state);

    bool IsInUse() const { return Combatant != nullptr; }
    bool IsAlive() const { return Combatant && Combatant->GetCurrentHealth() > 0; }
    /// Current health over maximum health.
    float GetHealthShare() const;
    void GetFace(Callback<Sprite> onLoaded) const;
    /// Runs `onInited` at once when the view is ready, or else once it is; a later call replaces one still waiting.
    void AddOnInited(Callback<> onInited);
    /// The picture of the combatant fallen.
    std::string GetDefeatSpriteAddress() const;
    /// These four are the slot's own place while it has no view.
    Vec3 GetDialogSpawnPosition() const;
    Vec3 GetDamageSpawnPosition() const;
    Vec3 GetStatusSpawnPosition() const;
    SceneObject& GetFollowTarget() const;

    /// A tap picks the fighter as a target; a long press opens its details.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    // Turns and moves (combat_character_turns.cpp)
    /// At least 1.
    int GetSpeed() const;
    float GetSpeedModifier() const;
    /// Negative when the turn is overdue.
    float GetTicksNeededForTurn() const;
    void Tick(int count);
    bool CanTakeTurn() const;
    void TurnAddedToQueue();
    void SetSpeedTick(int progress) { CurrentTurnProgress = progress; }
    /// Poison may kill the fighter here.
    void StartTurn();
    void TickCooldowns();
    void TickUltimate();
    void ResetCooldowns();
    void ReduceCooldown(int value);
    /// Null when the fighter has no move there.
    std::shared_ptr<CombatMove> GetMove(MoveSlot slot) const { return Moves.GetOr(slot); }

    /// The computer's turn: the strongest move that fits, or none. It never waits for the player.
    void UseBestMove(CombatCharacter* target);
    /// False when the move cannot be used, and when the manager was asked for a target first.
    bool UseMove(MoveSlot slot, CombatCharacter* target);

    // Ability components (combat_character_abilities.cpp)
    void ApplyAbilityComponent(const AbilityComponent& component, const TargetAction& onTarget = {});

    // Hits (combat_character_hits.cpp)
    /// The impact of the active move. True when it leaves the main target dead.
    bool ApplyMove(const AttackSoundInfo& impactSfx, ParticleType onHitParticle, bool applyParticleOnValidTarget,
                   bool hitParticleIgnoreSelf);
    bool IsMoveCrit(const CombatMove& move) const;
    /// The chance that `target` dodges this fighter.
    float GetDodgeChance(const CombatCharacter& target) const;

    // Health (combat_character_health.cpp)
    void Damage(float dmg, bool crit, const StatusData& effectData, ParticleType particle,
                const AttackSoundInfo& soundInfo, const std::string& damageSourceId, MoveSlot damageSourceSlot);
    /// Does nothing for the fallen: only Revive brings them back.
    void Heal(float amount, const StatusData& data);

    // Statuses (combat_character_statuses.cpp). Moves do not call the first two: they queue with the manager.
    void AddStatus(const std::string& statusId, bool isPermanent, int count, const std::string& sourceId,
                   float delayGraphics = 0);
    void RemoveStatus(const std::string& status, int count, bool requireAnimation);
    /// Closes the fighter's action, and leads to the next turn.
    void ResolveStatuses();
    void ResolveStun();
    /// Whether a status has changed since this was last asked.
    bool HasStatusUpdates();
    void UnlockStatusAnimations() { StatusAnimationLocked = false; }

    // What statuses do (combat_character_status_effects.cpp)
    bool CanStatusBeApplied(const GameData::StatusEffectData& status) const;
    float GetDamageModifierBonus() const;
    float GetArmourBonus() const;
    float GetResistanceBonus() const;
    /// Counts types, not stacks. `status` is an id, "any_buff" or "any_debuff".
    int GetStatusCount(std::string_view status) const;
    bool HasBadStatusEffect() const;
    bool IsStunned() const { return ActiveStatuses.contains(StatusType::Stun); }
    bool IsBlind() const { return ActiveStatuses.contains(StatusType::Blind); }
    bool IsTaunting() const { return ActiveStatuses.contains(StatusType::Taunt); }
    bool HasReady() const { return ActiveStatuses.contains(StatusType::Ready); }
    bool HasRetribution() const { return ActiveStatuses.contains(StatusType::Retribution); }
    bool HasAssist() const { return ActiveStatuses.contains(StatusType::Assist); }
    bool HasEvade() const { return ActiveStatuses.contains(StatusType::Evade); }
    bool HasDeathproof() const { return ActiveStatuses.contains(StatusType::Deathproof); }
    bool HasStealth() const { return ActiveStatuses.contains(StatusType::Stealth); }
    bool HasParry() const;

    // Texts, particles and sounds (combat_character_feedback.cpp)
    void SpawnStatusActivationGraphic(StatusType status);
    void ShowTauntIgnored() const;

    // Perks (combat_character_perks.cpp). Each number is the sum over the fighter's living side.
    /// For every survivor, whoever has fallen.
    void ApplyPerkOnCharacterKilled();
    /// For the one who has fallen. It may summon another fighter into this very slot.
    void ApplyPerkOnCharacterDeath();
    float GetDamageBonusFromPassive(const CombatCharacter& target, bool chain) const;
    /// The share of the damage that gets through.
    float GetDamageReductionFromPassive(const CombatCharacter& attacker) const;
    float GetArmourMultiplerFromPassive() const;
    float GetResistanceBonusFromPassive() const;
    float GetDodgeBonusFromPassive() const;
    float GetCriticalBonusFromPassive() const;
    float GetBlockBonusFromPassive() const;
    float GetCriticalBonusMultiplierFromPassive() const;
    float GetHealthBonusFromPassive() const;
    bool IsImmuneToStatus(std::string_view statusId) const;
    int GetExtraTurnForStatus(std::string_view statusId) const;

    /// Null in a fight without a view.
    ICombatView* GetView() const;
    /// The fighter's look has loaded, or there is none to load.
    bool IsInited() const { return Inited; }
    /// Whether the fighter is meant to be seen: false from FadeOut to FadeIn, also before its look has arrived.
    bool IsGraphicShown() const { return ShowGraphic; }
    /// An attack of this fighter is under way, or the end of its action is being resolved.
    bool IsActing() const { return WaitForAttack.IsActive() || OnAttackEnded || Resolving; }

    // Wired by the scene
    bool IsPlayer = false;
    Fighters Neighbors;

    Ref<Combat::CombatManager> CombatManager;
    /// Null while the slot is empty. A hero is the player's own, so its wounds outlast the fight.
    std::shared_ptr<ICombatant> Combatant;
    MoveSet Moves;
    /// A status whose last charge went to a hit stays here, without stacks, until the action is resolved.
    StatusMap ActiveStatuses;
    std::unique_ptr<CombatPassive> Passive;
    OtherTags ExtraTags;
    int CurrentTurnProgress = 0;
    /// From the start of its turn until the manager picks the next fighter.
    bool IsAttacker = false;
    Ref<CombatCharacter> Target;
    std::shared_ptr<CombatMove> ActiveMove;

private:
    /// Who strikes decides what the hit can set off.
    enum class Blow { Own, Assist, Perk };

    struct Hit {
        Ref<CombatCharacter> Victim;
        DamageInstance Instance;
    };

    // combat_character.cpp
    void OnViewReady(Observable<int>& initedCounter);
    void ClearStatuses();
    void OnLongPress();

    // combat_character_turns.cpp
    bool TryAndUseMoveAI(MoveSlot slot, CombatCharacter* target);
    void ActivateMove(const std::shared_ptr<CombatMove>& move, CombatCharacter* target, MoveSlot slot);
    void ObeyTaunts(const CombatMove& move);
    void FocusCamera(MoveSlot slot);
    Vec3 GetMidPoint(const CombatCharacter& target) const;
    void StartAttack(MoveSlot slot, float delay, Blow blow, Callback<> onDone);
    void EndAttack();
    void OnAttackAnimationDone();

    // combat_character_targets.cpp
    void TargetSelection(const AbilityComponent& component, const TargetAction& action);
    Fighters GetGroup(const AbilityComponent& component);
    void ExecuteIfConditionMet(CombatCharacter* target, const AbilityComponent& component, const TargetAction& action,
                               bool useCount);
    bool MeetsConditions(const CombatCharacter& target, const AbilityComponent& component, bool ignoreChance) const;
    bool MeetsHealthStatusRequirement(const AbilityComponent& component, const CombatCharacter& target) const;
    void RandomEnemyTargetSelection(const AbilityComponent& component, const TargetAction& action, bool useCount);
    void LowestHPAllyTargetSelection(const AbilityComponent& component, const TargetAction& action, bool useCount);
    void TwoRandomAlliesTargetSelection(const AbilityComponent& component, const TargetAction& action);
    void EmptySlotsTargetSelection(const AbilityComponent& component, const TargetAction& action);
    Fighters GetAdjacent(CombatCharacter& target, int count);

    // combat_character_abilities.cpp
    void ApplyEffect(CombatCharacter& target, const AbilityComponent& component);
    void ApplyStatus(CombatCharacter& target, const AbilityComponent& component);
    void RemoveStatusSingleGood(CombatCharacter& target);
    void RemoveStatusAllGood(CombatCharacter& target);
    void RemoveStatusAllBad(CombatCharacter& target);
    void RemoveStatusSingleBad(CombatCharacter& target);
    /// One stack of a random good or bad status, or every stack of them all.
    void RemoveStatus(CombatCharacter& target, bool good, bool all);
    void StealBuff(CombatCharacter& target);
    void TransformDebuffs(CombatCharacter& target);
    void SacrificeHealth(CombatCharacter& target, const AbilityComponent& component);
    void SpawnOtherCharacter(CombatCharacter& targetSlot, const AbilityComponent& abilityComponent);
    void DrainLifeImplementation(const AbilityComponent& component, const TargetAction& onTarget);
    float GetDrainAmount(const AbilityComponent& component) const;
    void DrainLife(CombatCharacter& target, const AbilityComponent& component);
    void DrainFromManyTargets(float total, const Fighters& targets);
    void DrainingLifeImplementation(CombatCharacter& target, float amount);

    // combat_character_hits.cpp
    void ApplyDamage(CombatCharacter& target, const AbilityComponent& component, const CombatMove* move);
    DamageInstance& GetDamageInstance(CombatCharacter& target);
    bool IsCritical(const AbilityComponent& component, float roll) const;
    void ResolveHits(Blow blow);
    bool RollDodge(const CombatCharacter& target, const DamageInstance& instance) const;
    void OnDodged(CombatCharacter& target);
    float GetDamageAfterArmour(const CombatCharacter& target, const DamageInstance& instance) const;
    bool RollBlock(const CombatCharacter& target, const DamageInstance& instance) const;
    void LandHit(CombatCharacter& target, const DamageInstance& instance);

    // combat_character_answers.cpp
    bool EvadeAttack();
    bool CounterAttack(CombatCharacter& target, Callback<> onCounterAttackDone);
    bool AssistAttack(CombatCharacter& target, Callback<> onCounterAttackDone);
    bool StrikeOutOfTurn(CombatCharacter& target, Blow blow, Callback<> onDone);
    void ApplyAssistEffect(CombatCharacter& target);
    /// Some fighter of this side who is not the striker could join the attack.
    bool HasAvailableAssist() const;
    bool CanAssist(const CombatCharacter& ally) const;
    void ApplyRetribution(float damage, CombatCharacter& target);
    void ApplyDeathproof();
    void RemoveOnHitStatusEffect(StatusType statusType);
    static void RemoveOnHitStatuses(CombatCharacter& target);

    // combat_character_health.cpp
    void Die(const std::string& killerId);
    void FinishDeath();

    // combat_character_statuses.cpp
    void AddStatusOnStart();
    bool AdmitStatus(const GameData::StatusEffectData& data);
    void AddAdmittedStatus(const std::string& id, const StatusData& data, int count, bool perma,
                           const std::string& sourceId, float delayGraphics);
    bool AddChainedStatuses(const std::string& id, const std::string& sourceId, float delayGraphics);
    int CancelOpposite(const GameData::StatusEffectData& data, int count, bool perma);
    void CountDown(StatusType type, bool ignorePermanent);
    void TickStatus(StatusType status);
    void TickStatuses();
    void OnRemovedStatusesResolved();
    void OnAddStatusesResolved();

    // combat_character_status_effects.cpp
    float GetStrength(const BaseStatusEffect& status) const;
    float GetBalance(StatusType malus, StatusType bonus) const;
    void ApplyHealthOverTimeEffects();
    void ApplyRegenerationEffect(const StatusData& data);
    void ApplyReadyEffect();
    void TickReadyStatus(MoveSlot currentMoveSlot);

    // combat_character_feedback.cpp
    void CreateStatusVisuals(StatusType type, int count, bool add, bool requireParticle);
    void ShowNotice(std::string_view key, const StatusData& refused = nullptr) const;
    void ShowStatusText(std::string_view key, const StatusData& data) const;
    void SpawnParticle(ParticleType particle, const CombatCharacter& on) const;
    void PlaySound(const AttackSoundInfo& sound);
    void ShowAfter(float delay, const std::function<void()>& show);

    // combat_character_perks.cpp
    void OnHitEffects(CombatCharacter& target, bool chain);
    void OnDamagedEffects(CombatCharacter& target);
    void ApplyTriggeredComponents(const std::vector<AbilityComponent>& components);

    /// Loads and timers that end when another combatant takes the slot.
    DisposableGroup Occupant{*this};
    Callback<> OnInited;
    bool Inited = false;
    bool ShowGraphic = true;
    bool TapHeld = false;
    Subscription TapHoldListener;

    /// Its cooldown stands still at the next turn start.
    MoveSlot LastUsedMove = MoveSlot::None;
    Fighters CachedAdjacentTargets;
    Subscription WaitForAttack;
    Blow CurrentBlow = Blow::Own;
    /// Set while an attack is under way.
    Callback<> OnAttackEnded;
    /// In the order in which the targets were first damaged.
    std::vector<Hit> LatestMoveInstance;
    /// Its dodged hits in a row.
    int MissedAttacks = 0;
    float LastTrueDamage = 0;
    bool ParryTriggered = false;
    bool RetributionTriggered = false;
    bool wasDamagedByNonBasicAbility = false;
    /// It has fallen, and the manager has yet to hear of it.
    bool IsDying = false;

    Subscription StatusWaitDisposable;
    /// From ResolveStatuses until the next turn is asked for.
    bool Resolving = false;
    bool HasAnyRecentStatusUpdates = false;
    /// Only the first change of a resolution step plays its particle and sound.
    bool StatusAnimationLocked = false;
    /// The statuses whose perks are chaining others just now.
    std::vector<std::string> ChainingStatuses;
};

} // namespace Qel::Combat
