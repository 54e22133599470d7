// Runs one fight: places the party and the waves, runs the turn queue, keeps the books of kills and statuses, decides
// victory or defeat, offers one recovery and hands the result back to the base.
//
// The fight advances only through its own scaled timers and the view's callbacks (ICombatView), so it runs the same
// with no view at all. Each section below has a .cpp of its own. Subclasses are the fight of each mode.
#pragma once

#include "engine/scene/component.h"
#include "foundation/geometry.h"
#include "foundation/observable.h"
#include "game/combat/managers/combat_turn_statuses.h"
#include "game/combat/move_slot.h"
#include "game/combat/rules/fighter_tags.h"
#include "game/combat/target_selection_mode.h"
#include "game/gamedata/enums/reaction_type.h"
#include "game/missions/rules/enemy_wave.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class SceneObject;
}
namespace Qel::GameData {
struct AbilityData;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Combat {

class CombatCharacter;
class CombatCharacterAI;
class CombatEndCondition;
class CombatEndConditionsHandler;
class CombatManagerSpawner;
class CombatMove;
class CombatSpeedManager;
class ICombatant;
class ICombatView;

class CombatManager : public Component {
public:
    using TargetSelectionMode = Combat::TargetSelectionMode;
    using MoveSlot = Combat::MoveSlot;

    static constexpr int TurnThreshold = 1000;
    static constexpr float TwoStarRequirement = 0.3f;
    static constexpr float ThreeStarRequirement = 0.7f;
    // In seconds
    static constexpr float TauntSpamBlockDuration = 0.2f;
    static constexpr float StealthSpamBlockDuration = 0.2f;
    static constexpr float DialogueShowDelay = 0.5f;
    static constexpr float EnemyTurnDelay = 0.4f;
    static constexpr float WaveStartDelay = 1;

    CombatManager();
    ~CombatManager() override;

    void Start() override { StartManager(); }
    void OnDestroyed() override { CleanUp(); }

    // Lifecycle, waves and results (combat_manager.cpp)
    virtual void StartManager();
    virtual void UpdateUIButtons();
    virtual void Init();
    virtual void FillPlayers();
    virtual bool CanSpawnEnemy(int index);
    virtual float SpawnedEnemyHealth(const ICombatant& combatant, int index);
    virtual bool IsFirstWave() const;
    virtual void NextWave();
    bool IsLastWave() const;
    virtual void TransitionToNextWave();
    virtual void CleanUp();
    /// Shows the lose screen once. Callers stop the turns first.
    virtual void DefeatHandling(const CombatEndCondition* loseCondition);
    /// Stars, from the party's health.
    virtual int CalculateResults();
    void ShowWin();
    /// Stops the fight and loses it.
    void GiveUp();
    /// The advert of the recovery offer was watched.
    void UseRecovery();
    void TransitionToBase();
    void CleanUpAndLoadBase();

    // Turns and targets (combat_manager_turns.cpp)
    void NextTurn();
    virtual CombatCharacter* GetNextCharacterInQueue();
    /// The player pressed the button of a move.
    virtual void UseActiveCharacterMove(MoveSlot slot);
    /// The player tapped a fighter.
    void SelectTarget(CombatCharacter& character);
    /// A move lacks the target that it needs: the player or the computer is asked for one.
    void RequireTarget(MoveSlot move, TargetSelectionMode abilityTarget);
    bool IsValidTarget(const CombatCharacter& target, bool selectingEnemy) const;
    /// The first living fighter of the other side that taunts.
    CombatCharacter* GetForcedTarget(const CombatCharacter& attacker) const;
    /// Null when the computer has no preference, and always for a hero under the player's control.
    CombatCharacter* GetAIAbilityTaget(const CombatMove& move, bool isPlayer) const;
    bool ShouldAIUseMove(const GameData::AbilityData& ability, const CombatCharacter& character) const;
    /// Auto-battle was switched on: a hero waiting for input acts by itself.
    void OnAutoEnabled();
    /// The fighter of that id or keyword, "randomHero" or "randomEnemy", that speaks a taunt; null when none.
    CombatCharacter* TauntCharacterSelectionLogic(std::string_view id, const CombatCharacter* otherSelected) const;
    void ResetOutline();
    void CenterCamera();
    void FollowTarget(SceneObject* target);
    void FocusOnPoint(Vec3 point);
    void ShakeCamera(Vec3 position);

    // Kills, reactions and the turn's statuses (combat_manager_kills.cpp)
    void CharacterKilled(CombatCharacter& fallen);
    void AddReaction(CombatCharacter& character, GameData::ReactionType type);
    void HandleCharacterKilledReactions(CombatCharacter& killer, CombatCharacter& killed);
    void HandlePendingReactions();
    /// Queued until the end of the action.
    void AddStatus(CombatCharacter& target, const std::string& id, int count, bool permanent,
                   const std::string& sourceId);
    void RemoveStatus(CombatCharacter& target, const std::string& id, int count, bool requireAnimation);
    void ResolveStatusRemoved(Callback<> onNext);
    void ResolveStatusAdded(Callback<> onNext);
    /// A fighter summons another into an empty slot.
    void SpawnByOtherCharacter(std::shared_ptr<ICombatant> combatant, CombatCharacter& targetSlot);
    /// Appends living fighters of the target's side, in slot order, until there are `count`.
    void FillNeighborGaps(const CombatCharacter& target, std::vector<Ref<CombatCharacter>>& neighbors, int count) const;
    int GetCombatCharacterCountWithStatus(bool player, std::string_view status) const;

    // Tutorial hooks (combat_manager.cpp)
    SceneObject* GetEnemyForTutorial(std::string_view stepID, std::string_view highlightID);
    void OnUIShown();
    /// Auto-battle off, and the switches show it.
    void TutorialDisableAuto();
    /// Makes every move of the living fighters (of the heroes alone when `playerOnly`) ready at once.
    void ResetSkillCooldowns(bool playerOnly);
    void TickPlayerUltimates();

    /// Stopped by the game or by the tutorial.
    bool IsCombatStopped() const { return isCombatStopped || IsCombatStoppedByTutorial; }
    /// Null in a fight without a view.
    ICombatView* GetView() const;
    const std::vector<Ref<CombatCharacter>>& GetCharacters() const;

    Ref<CombatManagerSpawner> Spawner;
    Ref<CombatCharacter> ActiveCharacter;
    Ref<CombatCharacter> TargetCharacter;
    /// The enemy the player chose last.
    Ref<CombatCharacter> DefaultEnemyTarget;
    int AlivePlayerCharacters = 0;
    int AliveEnemyCharacters = 0;
    std::unique_ptr<CombatSpeedManager> SpeedManager;
    /// A hero's turn waits for the player.
    bool PlayerTurn = false;
    bool RecoveryUsed = false;
    bool isCombatStopped = false;
    bool IsCombatStoppedByTutorial = false;
    /// Each assist attack under way swallows one NextTurn.
    int ActiveAssists = 0;
    TargetSelectionMode CurrentTargetSelectionMode = TargetSelectionMode::None;
    MoveSlot TryingToUseMove = MoveSlot::None;
    int ReactionsPlayed = 0;
    CombatTurnStatuses StatusesDuringTurn;
    std::unique_ptr<CombatCharacterAI> AILogic;
    /// Fighters whose look has loaded.
    Observable<int> InitedItemsCounter{0};
    /// None for a fight without waves.
    std::optional<Missions::EnemyWaveSetup> EnemyWaves;
    /// -1 before the first wave.
    int CurrentWave = -1;
    /// The field is empty and the next wave is on its way.
    bool WaitingForNextWave = false;
    /// A turn was asked for while turns were held; it runs when the hold ends.
    bool WaveNextTurnRequested = false;
    int AddedEnemyLevel = 0;
    std::unique_ptr<CombatEndConditionsHandler> EndConditionsHandler;
    /// Victory or defeat has been decided.
    bool CombatEnded = false;

    /// 0 for a defeat; set once, when the fight is decided. Read by self-play.
    int Result = -1;

protected:
    /// The slot of that side and index, or the first free one for -1. Null when it holds a living fighter.
    CombatCharacter* InitNewCharacter(std::shared_ptr<ICombatant> combatant, bool player, int preferedIndex,
                                      const FighterTags& tags);
    /// After the first wave is placed.
    void ForceFastestPlayerToGoFirst();
    /// Arms the end conditions and waits for every fighter's look.
    void InitCombatStart();
    virtual void StartCombat() = 0;
    virtual void ShowTaunt(bool hasTaunt);
    virtual void EnemyMoveLogic();
    virtual void EnemyKilled(CombatCharacter& fallen);
    void StartWaveAfterDialogues();
    void PlayerSelectedAction();
    /// A dialogue is presentation: a fight that nobody watches goes on at once.
    void PlayDialogue(const std::string& id, std::function<void()> onDone);
    /// Places the heroes of a party, hero i in hero slot i. Those who are already down stay out.
    void PlaceParty(const std::vector<std::shared_ptr<Hero::BaseHero>>& party);

    /// One-shot timers of the fight.
    DisposableGroup GeneralDisposables{*this};
    Subscription WaitForNoInputListener;

private:
    // combat_manager.cpp
    void OnAllCharacterInited();
    bool CheckForBossIntroduction(bool isMissionStart);
    void OnBossIntroFinished(bool isMissionStart);
    void CheckForAfterEnemySpawnDialogue();
    void OnTauntsFinished();
    void ShowRecoveryUI();
    void OnTutorialStepCompleted(std::string_view tutorialId);
    /// At the start of the party's turn: the guide passes over a lesson of the fight that it can no longer give, such
    /// as the ailment of a foe that the special move felled before it could take hold, another target once one foe is
    /// left, or an ultimate that the heroes' levels lock; else she would wait for it for ever, holding the player.
    void PassLessonsItCannotGive() const;
    void Decide(int result);

    // combat_manager_turns.cpp
    void EnemyTurn();
    void PlayerSelectedCorrectTarget();
    void AITargetSelection(bool player, bool selectingEnemy);
    void SelectRandomTargetAsDefault();
    void SelectDefaultTarget();
    void ShowCharactersTint();
    void HideCharactersTint();
    void BlockSpam(bool& blocked, float duration);

    // combat_manager_kills.cpp
    void ApplyEffectsOnCharacterKilled();
    /// Goes on at once when nothing changed, else once the status animations have played.
    void AfterStatusAnimations(bool changed, Callback<> onNext);

    Subscription WaitForAllCharInit;
    Subscription StatusUpdateWait;
    Subscription TutorialStepCompletedListener;
    Subscription OnTauntsFinishedListener;
    Subscription NextWaveQueued;
    bool TutEndTurn = false;
    bool TauntEffectSpamBlocked = false;
    bool StealthEffectSpamBlocked = false;
    bool CharactersTintShown = false;
};

} // namespace Qel::Combat
