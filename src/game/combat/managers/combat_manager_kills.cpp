/*
 * Handles the fall of a fighter and what it sets off: perks, goal progress, the end of a wave or a
 * fight, reactions and status changes. CharacterKilled lowers the count of the living on the
 * fallen's side, and SpawnByOtherCharacter raises it again for a summon, so the two must stay in
 * step. The flags WaitingForNextWave and WaveNextTurnRequested link these methods to NextTurn,
 * which holds back while a wave change is due.
 */
#include "foundation/bus.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/events/combat_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

namespace Qel::Combat {

void CombatManager::CharacterKilled(CombatCharacter& fallen)
{
    // A death perk may summon into the fallen's own slot.
    const std::string fallenId = fallen.Combatant->GetId();
    // The perk runs before the count drops. If it summons a hero at once when the last hero falls,
    // the count goes 1, 2, 1 and the defeat below is not reached.
    fallen.ApplyPerkOnCharacterDeath();
    StatusesDuringTurn.RemoveStatusUpdate(fallen);
    if (fallen.IsPlayer) {
        Bus::Publish(Events::OnCombatHeroDied{fallenId});
        --AlivePlayerCharacters;
        if (AlivePlayerCharacters <= 0 && !CombatEnded) {
            // Holds NextTurn back at once, while the recovery offer or the defeat waits for its
            // delay.
            isCombatStopped = true;
            // Settled now and captured by value, so an ad that comes or goes during the delay does
            // not change what is shown.
            const bool offer = !RecoveryUsed && Ads::FyberManager::IsRewardedAdAvailable();
            GeneralDisposables.Add(Timer::After(*this, Spawner->ShowEndUIDElay, [this, offer] {
                if (offer) {
                    ShowRecoveryUI();
                } else {
                    DefeatHandling(nullptr);
                }
            }));
        }
    } else {
        EnemyKilled(fallen);
    }
    ApplyEffectsOnCharacterKilled();
}

void CombatManager::EnemyKilled(CombatCharacter& /*fallen*/)
{
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::EnemiesKilled, 1);
    --AliveEnemyCharacters;
    if (AliveEnemyCharacters <= 0) {
        WaitingForNextWave = true;
        WaveNextTurnRequested = false;
        TransitionToNextWave();
    }
}

void CombatManager::ApplyEffectsOnCharacterKilled()
{
    // A copy: the perks may summon.
    const std::vector<Ref<CombatCharacter>> slots = GetCharacters();
    for (const Ref<CombatCharacter>& slot : slots) {
        // Checked at each step, not when the copy is made: a perk earlier in the loop may have
        // felled this fighter.
        if (slot && slot->IsAlive()) {
            slot->ApplyPerkOnCharacterKilled();
        }
    }
}

void CombatManager::AddReaction(CombatCharacter& character, GameData::ReactionType type)
{
    ICombatView* view = GetView();
    // ReactionsPlayed rises in HandlePendingReactions, not here, so the limit counts showings:
    // with a limit of 3, several reactions queued by one kill still use up one.
    if (!view || !character.Combatant || ReactionsPlayed >= GameData::Configuration().MaxReactionsPerCombat) {
        return;
    }
    if (const auto key = character.Combatant->GetReaction(type)) {
        view->AddReaction(character, *key);
    }
}

void CombatManager::HandleCharacterKilledReactions(CombatCharacter& killer, CombatCharacter& killed)
{
    if (Random::Shared().Value() < GameData::Configuration().ChanceToReactToKill) {
        AddReaction(killer, GameData::ReactionType::EnemyKilled);
    }
    for (const Ref<CombatCharacter>& ally : CombatHelpers::GetLiving(*this, killed.IsPlayer)) {
        // A summon may have filled the fallen's own slot, which then counts as living again.
        if (ally != &killed) {
            AddReaction(*ally, GameData::ReactionType::AllyKilled);
        }
    }
}

// Both paths lead to NextTurn, at once or after the delay, so whoever calls this must not ask for
// the turn as well.
void CombatManager::HandlePendingReactions()
{
    ICombatView* view = GetView();
    if (!view || !view->HasAnyReactions() || WaitingForNextWave) {
        if (view) {
            view->ClearReactions();
        }
        NextTurn();
        return;
    }
    view->ShowLastReaction();
    ++ReactionsPlayed;
    GeneralDisposables.Add(Timer::After(*this, Spawner->ReactionNextTurnDelay, [this] { NextTurn(); }));
}

void CombatManager::AddStatus(CombatCharacter& target, const std::string& id, int count, bool permanent,
                              const std::string& sourceId)
{
    StatusesDuringTurn.AddStatus(target, id, count, permanent, sourceId);
}

void CombatManager::RemoveStatus(CombatCharacter& target, const std::string& id, int count, bool requireAnimation)
{
    StatusesDuringTurn.RemoveStatus(target, id, count, requireAnimation);
}

void CombatManager::ResolveStatusRemoved(Callback<> onNext)
{
    AfterStatusAnimations(StatusesDuringTurn.ResolveRemoves(), std::move(onNext));
}

void CombatManager::ResolveStatusAdded(Callback<> onNext)
{
    AfterStatusAnimations(StatusesDuringTurn.ResolveAdds(), std::move(onNext));
}

void CombatManager::AfterStatusAnimations(bool changed, Callback<> onNext)
{
    // Without a change there is nothing to animate, and onNext runs before this method returns;
    // callers must cope with both timings.
    if (!changed) {
        onNext();
        return;
    }
    // Not in place of another wait: an assist resolves beside the move that it joined.
    StatusUpdateWait = Timer::After(*this, GameSettingsHolder::Instance().CombatSettings.StatusUpdateAnimationDuration,
                                    [onNext] { onNext(); });
    GeneralDisposables.Add(StatusUpdateWait);
}

void CombatManager::SpawnByOtherCharacter(std::shared_ptr<ICombatant> combatant, CombatCharacter& targetSlot)
{
    targetSlot.Setup(std::move(combatant), InitedItemsCounter, {});
    // Counted on both sides, for its fall is counted on both.
    if (targetSlot.IsPlayer) {
        ++AlivePlayerCharacters;
        return;
    }
    ++AliveEnemyCharacters;
    // A fall that summons a fighter of its own side has not emptied the field after all.
    if (WaitingForNextWave) {
        NextWaveQueued.Dispose();
        WaitingForNextWave = false;
    }
    // Also covers a fighter who fell at the start of its turn, when NextTurn set the request
    // without a wave wait. The flag is cleared first, as NextTurn may set it again.
    if (WaveNextTurnRequested) {
        WaveNextTurnRequested = false;
        NextTurn();
    }
}

// The count is the size to reach, not the number to add: with one neighbor and a count of 3, at
// most two are added, in slot order. A list that is already long enough stays as it is.
void CombatManager::FillNeighborGaps(const CombatCharacter& target, std::vector<Ref<CombatCharacter>>& neighbors,
                                     int count) const
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (static_cast<int>(neighbors.size()) >= count) {
            return;
        }
        if (slot->IsPlayer == target.IsPlayer && slot->IsAlive() && slot != &target &&
            std::ranges::find(neighbors, slot) == neighbors.end()) {
            neighbors.push_back(slot);
        }
    }
}

int CombatManager::GetCombatCharacterCountWithStatus(bool player, std::string_view status) const
{
    return static_cast<int>(
        std::ranges::count_if(CombatHelpers::GetLiving(*this, player), [status](const auto& fighter) {
            return CombatHelpers::MeetsStatusRequirement(status, fighter);
        }));
}

} // namespace Qel::Combat
