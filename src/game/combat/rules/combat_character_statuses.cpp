/*
 * Adds, stacks, cancels, counts down and removes a fighter's statuses. AddStatus is the gate with
 * the admission check and the resistance roll; AddAdmittedStatus then handles perk immunity,
 * chained statuses, stacking and the opposite status. ResolveStatuses starts a chain of callbacks:
 * a wait, the countdown, the manager's handling of removed and then of added statuses, and finally
 * the pending reactions. Changes raise HasAnyRecentStatusUpdates, which HasStatusUpdates reads and
 * clears.
 */
#include "foundation/bus.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>

namespace Qel::Combat {

namespace {

CombatCharacter::StatusData FindStatus(std::string_view id)
{
    return GameData::Tables().StatusEffectData.Data.GetOr(id);
}

} // namespace

void CombatCharacter::AddStatus(const std::string& statusId, bool isPermanent, int count, const std::string& sourceId,
                                float delayGraphics)
{
    if (!Combatant || Combatant->GetCurrentHealth() <= 0) {
        return;
    }
    // Drawn before the checks, so a call on a living fighter uses up one number of the shared
    // generator even if the status is unknown or refused.
    const float resistanceRoll = Random::Shared().Value();
    const StatusData data = FindStatus(statusId);
    if (!data || !AdmitStatus(*data)) {
        return;
    }
    const float resistance = Combatant->GetResistance() + GetResistanceBonus() +
                             Combatant->GetBonusChanceToResist(statusId) + GetResistanceBonusFromPassive();
    // Only bad statuses can be resisted. With a resistance of 0.25 a roll of 0.2 resists and a
    // roll of 0.25 does not.
    if (!data->IsGood && resistanceRoll < resistance) {
        ShowNotice(GameSettingsHolder::Instance().LocalizationKeys.ResistedFloatingTextKey, data);
        return;
    }
    AddAdmittedStatus(statusId, data, count, isPermanent, sourceId, delayGraphics);
}

bool CombatCharacter::AdmitStatus(const GameData::StatusEffectData& data)
{
    if (CanStatusBeApplied(data)) {
        return true;
    }
    // The graphic belongs to the status that did the blocking, not to the one that was refused.
    SpawnStatusActivationGraphic(data.IsGood ? StatusType::Plague : StatusType::Immunity);
    return false;
}

// Chained statuses come in here directly. They skip the admission check and the resistance roll of
// AddStatus, but not the perk immunity below.
void CombatCharacter::AddAdmittedStatus(const std::string& id, const StatusData& data, int count, bool perma,
                                        const std::string& sourceId, float delayGraphics)
{
    const int extraTurn = GetExtraTurnForStatus(id);
    if (IsImmuneToStatus(id)) {
        ShowNotice(GameSettingsHolder::Instance().LocalizationKeys.ImmuneFloatingTextKey, data);
        AudioManager::Instance().PlaySfx(GameSettingsHolder::Instance().CombatSettings.ImmuneSfx);
        return;
    }
    // A chained status may itself be Plague or Immunity, so the original status has to be admitted
    // again once its perks have answered.
    if (AddChainedStatuses(id, sourceId, delayGraphics) && !AdmitStatus(*data)) {
        return;
    }

    const StatusType type = data->Type;
    int shown = 0;
    if (BaseStatusEffect* existing = ActiveStatuses.Find(type)) {
        const int old = existing->GetCount();
        existing->IncreaseCount(count, extraTurn, perma);
        // The visuals follow the real change in the count, whatever number was asked for: from 2
        // to 3 stacks shows 1.
        shown = existing->GetCount() - old;
    } else {
        const int newStacks = CancelOpposite(*data, count, perma);
        if (newStacks > 0) {
            ActiveStatuses.Add(type, BaseStatusEffect(id, data, newStacks, extraTurn, perma, sourceId));
            shown = newStacks;
        }
    }
    if (shown > 0) {
        // The delayed call takes the type and the number instead of the entry, which may be erased
        // before the delay is over.
        ShowAfter(delayGraphics, [this, type, shown] { CreateStatusVisuals(type, shown, true, true); });
    }
    HasAnyRecentStatusUpdates = true;

    // Regeneration heals at once and the heal brings its own floating text; other statuses
    // announce themselves by name.
    if (type == StatusType::Regeneration) {
        ApplyRegenerationEffect(data);
    } else {
        ShowAfter(delayGraphics, [this, data] {
            Bus::Publish(Events::OnStatusEffectApplied{!data->IsGood});
            ShowStatusText(data->Name, data);
        });
    }
    if (!data->IsGood) {
        CombatManager->AddReaction(*this, GameData::ReactionType::DebuffApplied);
    }
}

bool CombatCharacter::AddChainedStatuses(const std::string& id, const std::string& sourceId, float delayGraphics)
{
    // A perk that answers a status with the same status would never end.
    if (std::ranges::find(ChainingStatuses, id) != ChainingStatuses.end()) {
        return false;
    }
    const std::vector<std::string> chained = CombatHelpers::GainStatusesOnStatusApply(id, *CombatManager, *this);
    // The list works as a stack of the statuses being answered. If A grants B and B grants A, the
    // second A is still added but sets off no perks.
    ChainingStatuses.push_back(id);
    for (const std::string& chainedId : chained) {
        if (const StatusData chainedData = FindStatus(chainedId)) {
            AddAdmittedStatus(chainedId, chainedData, 1, false, sourceId, delayGraphics);
        }
    }
    ChainingStatuses.pop_back();
    // True if the perks named any status, even one that was then not found or not added.
    return !chained.empty();
}

// Returns the stacks left to add after cancelling. Three new stacks against two opposite ones
// remove both and leave 1. Two against three remove two and leave 0, so one opposite stack stays.
// A permanent status removes the opposite entirely and comes in with 1.
int CombatCharacter::CancelOpposite(const GameData::StatusEffectData& data, int count, bool perma)
{
    const StatusData opposite = data.OppositeId.empty() ? nullptr : FindStatus(data.OppositeId);
    const BaseStatusEffect* active = opposite ? ActiveStatuses.Find(opposite->Type) : nullptr;
    if (!active) {
        return count;
    }
    const int newStacks = perma ? 1 : count - active->GetCount();
    if (!perma && newStacks < 1) {
        RemoveStatus(data.OppositeId, count, false);
        return 0;
    }
    // RemoveStatus can erase the entry, so active must not be used after this call.
    RemoveStatus(data.OppositeId, active->GetCount(), false);
    return newStacks;
}

void CombatCharacter::RemoveStatus(const std::string& status, int count, bool requireAnimation)
{
    if (!Combatant || Combatant->GetCurrentHealth() <= 0) {
        return;
    }
    const StatusData data = FindStatus(status);
    BaseStatusEffect* active = data ? ActiveStatuses.Find(data->Type) : nullptr;
    if (!active) {
        return;
    }
    CreateStatusVisuals(data->Type, count, false, requireAnimation);
    active->DecreaseCount(count);
    if (active->GetCount() == 0) {
        ActiveStatuses.erase(data->Type);
    }
    HasAnyRecentStatusUpdates = true;
}

void CombatCharacter::CountDown(StatusType type, bool ignorePermanent)
{
    BaseStatusEffect* status = ActiveStatuses.Find(type);
    if (!status) {
        return;
    }
    // Kept from before the tick, since the visuals need the number of stacks that vanish and the
    // count is 0 by then.
    const int had = status->GetCount();
    status->Tick(ignorePermanent);
    if (status->GetCount() == 0) {
        if (had > 0) {
            CreateStatusVisuals(type, had, false, false);
        }
        ActiveStatuses.erase(type);
        HasAnyRecentStatusUpdates = true;
    }
}

void CombatCharacter::TickStatus(StatusType status)
{
    // Charges that are spent when they fire, whatever their duration.
    const bool ignorePermanent =
        status == StatusType::Ready || status == StatusType::Assist || status == StatusType::Deathproof;
    CountDown(status, ignorePermanent);
}

void CombatCharacter::TickStatuses()
{
    // Erasing an entry during the loop would break the iteration, so spent types are collected
    // first and erased afterwards.
    std::vector<StatusType> spent;
    for (auto& [type, status] : ActiveStatuses) {
        const int had = status.GetCount();
        status.Tick(false);
        if (status.GetCount() == 0) {
            if (had > 0) {
                CreateStatusVisuals(type, had, false, false);
            }
            spent.push_back(type);
        }
    }
    for (const StatusType type : spent) {
        ActiveStatuses.erase(type);
        HasAnyRecentStatusUpdates = true;
    }
}

void CombatCharacter::ResolveStatuses()
{
    CombatManager->CenterCamera();
    Resolving = true;
    // ResolveStun uses the same handle. Dropping a wait that is still running keeps the statuses
    // from being ticked twice.
    StatusWaitDisposable.Dispose();
    StatusWaitDisposable = Timer::After(*this, WaitForCameraCenter, [this] {
        TickStatuses();
        CombatManager->ResolveStatusRemoved({*this, &CombatCharacter::OnRemovedStatusesResolved});
    });
}

void CombatCharacter::OnRemovedStatusesResolved()
{
    // Statuses that arrived are handled only after those that ran out.
    CombatManager->ResolveStatusAdded({*this, &CombatCharacter::OnAddStatusesResolved});
}

void CombatCharacter::OnAddStatusesResolved()
{
    // End of the chain that ResolveStatuses began; Resolving stayed true through the wait and both
    // manager calls.
    LatestMoveInstance.clear();
    Resolving = false;
    CombatManager->HandlePendingReactions();
}

// Waits once here and again in ResolveStatuses, so a stunned fighter's statuses tick after two
// waits.
void CombatCharacter::ResolveStun()
{
    Resolving = true;
    StatusWaitDisposable.Dispose();
    StatusWaitDisposable = Timer::After(*this, WaitForCameraCenter, [this] { ResolveStatuses(); });
}

// Reading clears the flag, so a second call returns false until something changes again. Keep the
// result if it is needed twice.
bool CombatCharacter::HasStatusUpdates()
{
    return std::exchange(HasAnyRecentStatusUpdates, false);
}

void CombatCharacter::AddStatusOnStart()
{
    for (const CombatHelpers::ApplyStatus& grant : CombatHelpers::GainStatusesOnStart(*CombatManager, *this)) {
        // Goes through the gate like any other status, so a bad one can be resisted even at the
        // start.
        AddStatus(grant.Status, grant.IsPermanent, 1, Combatant->GetId(), DelayOnStartEffectsVisuals);
    }
}

} // namespace Qel::Combat
