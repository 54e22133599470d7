/*
 * Runs the turn order of a fight and the choice of targets. NextTurn picks the living fighter who
 * is due soonest and hands the turn to the enemy logic, to auto-battle or to the player.
 * RequireTarget keeps a move that waits for a target, and SelectTarget tries it again with the one
 * that was tapped. ActiveCharacter, TargetCharacter, DefaultEnemyTarget and TryingToUseMove carry
 * the choice between these calls. While a wave change or a stop is in force, NextTurn only notes
 * the request in WaveNextTurnRequested.
 */
#include "foundation/bus.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_character_ai.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat_events.h"
#include "game/tutorial/tutorial_overlay_ui.h"

#include <cmath>

namespace Qel::Combat {

void CombatManager::NextTurn()
{
    // Each assist under way uses up one call: with ActiveAssists at 2, two calls only lower it and
    // the third goes on to start a turn.
    if (ActiveAssists >= 1) {
        --ActiveAssists;
        return;
    }
    // The request is kept, not lost: SpawnByOtherCharacter runs it when a summoned enemy cancels
    // the wave change.
    if (WaitingForNextWave || isCombatStopped || IsCombatStoppedByTutorial) {
        WaveNextTurnRequested = true;
        return;
    }
    // This turn is the one that was asked for.
    WaveNextTurnRequested = false;
    CenterCamera();
    // What is still queued came after the last resolution (a fall's perks land late) and waits for the next one; each
    // batch is emptied as it is applied.
    CurrentTargetSelectionMode = TargetSelectionMode::Enemy;
    TryingToUseMove = MoveSlot::None;
    if (TargetCharacter) {
        TargetCharacter = nullptr;
        Bus::Publish(Events::ShowCombatTarget{false, nullptr});
    }
    ResetOutline();
    if (ICombatView* view = GetView()) {
        view->PredictQueue();
    }
    if (ActiveCharacter) {
        ActiveCharacter->IsAttacker = false;
    }
    ActiveCharacter = GetNextCharacterInQueue();
    if (!ActiveCharacter) {
        return;
    }
    CombatCharacter& active = *ActiveCharacter;
    active.SetOutlineState(OutlineStates::Selected);
    active.StartTurn();

    // StartTurn can fell the fighter whose turn it is, so nothing may be done with it before this
    // check.
    if (!active.IsAlive()) {
        // Whoever still stands on its side fights on. Otherwise the fall, whether it has reached the kill handling
        // yet or not, ends the wave or the fight, and that handling asks for the next turn.
        if (!CombatHelpers::GetLiving(*this, active.IsPlayer).empty()) {
            NextTurn();
        } else {
            WaveNextTurnRequested = true;
        }
        return;
    }
    if (active.IsStunned()) {
        active.ResolveStun();
        return;
    }
    if (!active.IsPlayer) {
        EnemyMoveLogic();
        return;
    }
    const bool canIgnore = active.Combatant->CanIgnoreTaunt();
    CombatCharacter* forced = GetForcedTarget(active);
    if (SpeedManager->AutoEnabled()) {
        // Here the taunter becomes the target but not DefaultEnemyTarget, so the earlier default,
        // if it still lives, comes back once the taunt is over.
        if (forced && !canIgnore) {
            TargetCharacter = forced;
        } else if (DefaultEnemyTarget && DefaultEnemyTarget->IsAlive()) {
            TargetCharacter = DefaultEnemyTarget;
        } else {
            SelectRandomTargetAsDefault();
        }
        active.UseBestMove(TargetCharacter);
        return;
    }
    // Before the action bar announces what is ready, which the next lesson may wait for.
    PassLessonsItCannotGive();
    PlayerTurn = true;
    if (ICombatView* view = GetView()) {
        view->SetActiveCharacter(active);
        view->ActivateActionBar(true);
    }
    if (canIgnore && forced) {
        active.ShowTauntIgnored();
    }
    if (!DefaultEnemyTarget || !DefaultEnemyTarget->IsAlive()) {
        SelectDefaultTarget();
    } else {
        TargetCharacter = DefaultEnemyTarget;
    }
    if (TargetCharacter) {
        // A target that taunts itself is kept, even if GetForcedTarget found another taunter in an
        // earlier slot.
        if (!canIgnore && !TargetCharacter->IsTaunting() && forced) {
            TargetCharacter = forced;
        }
        TargetCharacter->SetOutlineState(OutlineStates::EnemyTarget);
        Bus::Publish(Events::ShowCombatTarget{true, TargetCharacter});
    }
    Bus::Publish(Events::PlayerTurnStarted{});
}

// Picks the living fighter with the fewest ticks to go; on a tie the earlier slot wins, as the
// comparison is strict. Null when nobody lives. With needs of 4.2, 3.5 and 3.5 the second slot is
// picked.
CombatCharacter* CombatManager::GetNextCharacterInQueue()
{
    CombatCharacter* pick = nullptr;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && (!pick || slot->GetTicksNeededForTurn() < pick->GetTicksNeededForTurn())) {
            pick = slot;
        }
    }
    if (!pick) {
        return nullptr;
    }
    if (!pick->CanTakeTurn()) {
        // Rounded up because ticks are passed as whole numbers: 3.5 becomes 4, while 3 would leave
        // the pick short of its turn. All the living, the pick among them, move on by the same
        // amount.
        const auto ticks = static_cast<int>(std::ceil(pick->GetTicksNeededForTurn()));
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (slot->IsAlive()) {
                slot->Tick(ticks);
            }
        }
    }
    pick->TurnAddedToQueue();
    return pick;
}

void CombatManager::EnemyMoveLogic()
{
    if (ICombatView* view = GetView()) {
        view->ActivateActionBar(false);
    }
    GeneralDisposables.Add(Timer::After(*this, EnemyTurnDelay, [this] { EnemyTurn(); }));
}

void CombatManager::EnemyTurn()
{
    // Checked again because the fighter may have fallen during EnemyTurnDelay; the turn is then
    // passed on so that the fight does not stall.
    if (ActiveCharacter && ActiveCharacter->IsAlive()) {
        ActiveCharacter->UseBestMove(nullptr);
    } else {
        NextTurn();
    }
}

void CombatManager::UseActiveCharacterMove(MoveSlot slot)
{
    if (PlayerTurn && ActiveCharacter && ActiveCharacter->UseMove(slot, TargetCharacter)) {
        PlayerSelectedAction();
    }
}

void CombatManager::PlayerSelectedAction()
{
    PlayerTurn = false;
    Bus::Publish(Events::ShowCombatTarget{false, nullptr});
    if (ICombatView* view = GetView()) {
        view->LockAndUpdateActionBar();
    }
}

// Keeps the move in TryingToUseMove until there is a target for it. The computer's pick follows at
// once; for the player the method only marks the valid targets and returns, and SelectTarget takes
// over on a tap.
void CombatManager::RequireTarget(MoveSlot move, TargetSelectionMode abilityTarget)
{
    TryingToUseMove = move;
    if (!ActiveCharacter) {
        return;
    }
    CombatCharacter& active = *ActiveCharacter;
    const bool selectingEnemy = abilityTarget != TargetSelectionMode::Ally;
    // The computer picks for enemies, and for heroes on auto-battle: nobody would tap.
    if (!active.IsPlayer || SpeedManager->AutoEnabled()) {
        // The first argument is the side to pick from. A hero after an enemy gives true != true,
        // so false, the enemies' side; an enemy after an enemy gives true != false, so the heroes'
        // side. When an ally is wanted, both results turn round.
        AITargetSelection(selectingEnemy != active.IsPlayer, selectingEnemy);
        return;
    }
    TargetCharacter = nullptr;
    CurrentTargetSelectionMode = abilityTarget;
    Bus::Publish(Events::ShowCombatTarget{false, nullptr});
    ResetOutline();
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        const bool wantedSide = slot->IsPlayer != selectingEnemy;
        if (wantedSide && IsValidTarget(*slot, selectingEnemy)) {
            slot->SetOutlineState(OutlineStates::ValidTarget);
        }
    }
    if (!selectingEnemy) {
        ShowCharactersTint();
    }
    if (ICombatView* view = GetView()) {
        view->ShowTargetSelection(selectingEnemy);
    }
}

void CombatManager::AITargetSelection(bool player, bool selectingEnemy)
{
    std::vector<CombatCharacter*> candidates;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsPlayer == player && IsValidTarget(*slot, selectingEnemy)) {
            candidates.push_back(slot);
        }
    }
    if (!candidates.empty()) {
        TargetCharacter = *Random::Shared().Pick(candidates);
        TargetCharacter->SetOutlineState(selectingEnemy ? OutlineStates::EnemyTarget : OutlineStates::AllyTarget);
        if (TryingToUseMove == MoveSlot::None) {
            TryingToUseMove = MoveSlot::Basic;
        }
        if (ActiveCharacter->UseMove(TryingToUseMove, TargetCharacter)) {
            return;
        }
    }
    // Reached when nobody can be targeted or the move is turned down; without it no further turn
    // would be asked for here.
    NextTurn();
}

// Stealth matters only when an enemy is being selected, and only while someone visible lives on
// that side. Of three living enemies with one in stealth, the other two are valid; with all three
// in stealth, all three are.
bool CombatManager::IsValidTarget(const CombatCharacter& target, bool selectingEnemy) const
{
    if (!target.IsAlive()) {
        return false;
    }
    if (!target.HasStealth() || !selectingEnemy) {
        return true;
    }
    return std::ranges::none_of(CombatHelpers::GetLiving(*this, target.IsPlayer),
                                [](const auto& fighter) { return !fighter->HasStealth(); });
}

CombatCharacter* CombatManager::GetForcedTarget(const CombatCharacter& attacker) const
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && slot->IsPlayer != attacker.IsPlayer && slot->IsTaunting()) {
            return slot;
        }
    }
    return nullptr;
}

void CombatManager::SelectRandomTargetAsDefault()
{
    std::vector<CombatCharacter*> candidates;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsPlayer && IsValidTarget(*slot, true)) {
            candidates.push_back(slot);
        }
    }
    // Empty only when no enemy lives, since IsValidTarget lets hidden ones through if nobody
    // visible is left.
    if (!candidates.empty()) {
        DefaultEnemyTarget = *Random::Shared().Pick(candidates);
    }
    TargetCharacter = DefaultEnemyTarget;
}

void CombatManager::SelectDefaultTarget()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsPlayer && IsValidTarget(*slot, true)) {
            DefaultEnemyTarget = TargetCharacter;
            TargetCharacter = slot;
            return;
        }
    }
}

void CombatManager::SelectTarget(CombatCharacter& character)
{
    const bool enemyMode = CurrentTargetSelectionMode == TargetSelectionMode::Enemy;
    const bool allyMode = CurrentTargetSelectionMode == TargetSelectionMode::Ally;
    // A tap counts only on the side that fits the mode: enemies in Enemy mode, heroes in Ally
    // mode. NextTurn sets Enemy mode, so an enemy can be tapped before a move is chosen.
    if (!ActiveCharacter || !character.IsAlive() ||
        (!(enemyMode && !character.IsPlayer) && !(allyMode && character.IsPlayer))) {
        return;
    }
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    if (TargetCharacter) {
        TargetCharacter->SetOutlineState(OutlineStates::ValidTarget);
    }
    if (allyMode) {
        TargetCharacter = character;
        TargetCharacter->SetOutlineState(OutlineStates::AllyTarget);
    } else {
        if (&character != TargetCharacter.Get()) {
            if (UI::TutorialOverlayUI::IsShowingStep("Combat_02")) {
                if (ICombatView* view = GetView()) {
                    view->UnlockActionBarInput();
                }
            }
            Bus::Publish(Events::EnemyTargetSelected{});
        }
        CombatCharacter* choice = &character;
        if (character.IsTaunting() || ActiveCharacter->Combatant->CanIgnoreTaunt()) {
            if (!IsValidTarget(character, true) && character.HasStealth()) {
                // The earlier target stays, and its outline is set again below. It may be null
                // after RequireTarget, in which case the tap ends at the null check.
                choice = TargetCharacter;
                if (!StealthEffectSpamBlocked) {
                    character.SpawnStatusActivationGraphic(GameData::StatusType::Stealth);
                    BlockSpam(StealthEffectSpamBlocked, StealthSpamBlockDuration);
                }
            }
        } else if (CombatCharacter* forced = GetForcedTarget(*ActiveCharacter)) {
            // The tap is redirected to the taunter, not refused, so a waiting move is still tried.
            choice = forced;
            if (!TauntEffectSpamBlocked) {
                forced->SpawnStatusActivationGraphic(GameData::StatusType::Taunt);
                BlockSpam(TauntEffectSpamBlocked, TauntSpamBlockDuration);
            }
        }
        if (!choice) {
            return;
        }
        AudioManager::Instance().PlaySfx(SfxType::TargetSelect);
        TargetCharacter = choice;
        DefaultEnemyTarget = choice;
        TargetCharacter->SetOutlineState(OutlineStates::EnemyTarget);
    }
    Bus::Publish(Events::ShowCombatTarget{true, TargetCharacter});
    PlayerSelectedCorrectTarget();
}

// The timer keeps a reference to the flag, so pass only a member of this manager and never a local
// variable, which would be gone when the timer fires.
void CombatManager::BlockSpam(bool& blocked, float duration)
{
    blocked = true;
    GeneralDisposables.Add(Timer::After(*this, duration, [&blocked] { blocked = false; }));
}

void CombatManager::PlayerSelectedCorrectTarget()
{
    HideCharactersTint();
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && slot != TargetCharacter && slot != ActiveCharacter) {
            slot->SetOutlineState(OutlineStates::None);
        }
    }
    if (TryingToUseMove != MoveSlot::None && ActiveCharacter->UseMove(TryingToUseMove, TargetCharacter)) {
        PlayerSelectedAction();
    }
}

CombatCharacter* CombatManager::GetAIAbilityTaget(const CombatMove& move, bool isPlayer) const
{
    if (isPlayer && !SpeedManager->AutoEnabled()) {
        return nullptr;
    }
    return AILogic->GetAbilityTarget(move, isPlayer);
}

bool CombatManager::ShouldAIUseMove(const GameData::AbilityData& ability, const CombatCharacter& character) const
{
    return AILogic->ShouldUseMove(ability, character);
}

// Matters only while a hero waits for the player's choice; in other cases NextTurn reads the
// setting when the next hero's turn comes. Clearing PlayerTurn first shuts out a tap on a move
// beside the automatic one.
void CombatManager::OnAutoEnabled()
{
    if (!PlayerTurn) {
        return;
    }
    PlayerTurn = false;
    Bus::Publish(Events::ShowCombatTarget{false, nullptr});
    if (ICombatView* view = GetView()) {
        view->ActivateActionBar(false);
    }
    ActiveCharacter->UseBestMove(TargetCharacter);
}

// Resolves a target named by id: empty gives null, randomHero and randomEnemy draw from one side
// without otherSelected, and anything else is matched against the ids of the living, where
// otherSelected is not left out.
CombatCharacter* CombatManager::TauntCharacterSelectionLogic(std::string_view id,
                                                             const CombatCharacter* otherSelected) const
{
    if (id.empty()) {
        return nullptr;
    }
    const bool randomHero = id == "randomHero";
    if (randomHero || id == "randomEnemy") {
        std::vector<CombatCharacter*> living;
        for (const Ref<CombatCharacter>& fighter : CombatHelpers::GetLiving(*this, randomHero)) {
            if (fighter != otherSelected) {
                living.push_back(fighter);
            }
        }
        int count = CombatHelpers::GetAliveCount(*this, randomHero);
        if (otherSelected && otherSelected->IsPlayer == randomHero) {
            --count;
        }
        const auto position = static_cast<std::size_t>(Random::Shared().Range(0, count));
        // The bounds check covers an empty list, as when otherSelected is the only one alive on
        // its side.
        return position < living.size() ? living[position] : nullptr;
    }
    std::vector<CombatCharacter*> matching;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && slot->Combatant->GetId() == id) {
            // The first match with this tag wins outright; without one, the draw is among all
            // living fighters who share the id.
            if (slot->ExtraTags.IsTauntTarget) {
                return slot;
            }
            matching.push_back(slot);
        }
    }
    return matching.empty() ? nullptr : Random::Shared().Pick(matching);
}

void CombatManager::ResetOutline()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive()) {
            slot->SetOutlineState(OutlineStates::None);
            slot->SetSortingState(SortingStates::Normal);
        }
    }
    HideCharactersTint();
}

void CombatManager::ShowCharactersTint()
{
    // Repeated calls do nothing, so the view is told once per change; HideCharactersTint checks
    // the same flag the other way round.
    if (CharactersTintShown) {
        return;
    }
    CharactersTintShown = true;
    if (ICombatView* view = GetView()) {
        view->SetCharactersTint(true);
    }
    const bool allyMode = CurrentTargetSelectionMode == TargetSelectionMode::Ally;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && slot->IsPlayer == allyMode && !(allyMode && slot->HasStealth())) {
            slot->SetSortingState(SortingStates::SelectableAlly);
        }
    }
}

void CombatManager::HideCharactersTint()
{
    if (!CharactersTintShown) {
        return;
    }
    CharactersTintShown = false;
    if (ICombatView* view = GetView()) {
        view->SetCharactersTint(false);
    }
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive()) {
            slot->SetSortingState(SortingStates::Normal);
        }
    }
}

// Camera calls are dropped when there is no view, so a fight that nobody watches can run the same
// code.
void CombatManager::CenterCamera()
{
    if (ICombatView* view = GetView()) {
        view->CenterCamera();
    }
}

void CombatManager::FollowTarget(SceneObject* target)
{
    if (ICombatView* view = GetView(); view && target) {
        view->FollowTarget(*target);
    }
}

void CombatManager::FocusOnPoint(Vec3 point)
{
    if (ICombatView* view = GetView()) {
        view->FocusOnPoint(point);
    }
}

void CombatManager::ShakeCamera(Vec3 position)
{
    if (ICombatView* view = GetView()) {
        view->ShakeCamera(position);
    }
}

} // namespace Qel::Combat
