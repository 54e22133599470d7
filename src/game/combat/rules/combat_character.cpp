/*
 * Runs the life of a fighter slot: filling, fading, reviving, emptying, and the presses on it.
 * Init has to come before Setup, which uses the manager. Setup closes what the last occupant left
 * open, resets the slot and asks the view for the new look; without a view, the next frame stands
 * in for that load. Both ways lead to OnViewReady, which marks the slot as ready and raises the
 * shared counter. Until then, fades, outlines and sorting do not reach the view.
 */
#include "game/combat/rules/combat_character.h"

#include "engine/assets/addressable_loader.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/rules/combat_passive.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

#include <array>

namespace Qel::Combat {

namespace {

/// While these steps show, a press is a tap and never opens a fighter's details.
constexpr std::array<std::string_view, 5> TapOnlySteps = {"Combat_01", "Combat_02", "Combat_03", "Combat_04",
                                                          "Combat_05"};

} // namespace

// Both are defaulted here and not in the header because the unique_ptr to CombatPassive needs the
// complete type, which the header only declares.
CombatCharacter::CombatCharacter() = default;
CombatCharacter::~CombatCharacter() = default;

void CombatCharacter::Init(Combat::CombatManager& combatManager)
{
    CombatManager = combatManager;
}

ICombatView* CombatCharacter::GetView() const
{
    return CombatManager ? CombatManager->GetView() : nullptr;
}

void CombatCharacter::Setup(std::shared_ptr<ICombatant> combatant, Observable<int>& initedCounter, OtherTags otherTags)
{
    // A fall that has yet to reach the manager is finished first, or the wave would wait for it for ever.
    if (IsDying) {
        FinishDeath();
    }
    // An action under way still ends, through whoever stands here now.
    Occupant.Clear();

    ExtraTags = otherTags;
    // Runs before the new combatant is stored, so on an empty slot it just empties the map; the
    // status bar is bound again further down.
    ClearStatuses();
    Combatant = std::move(combatant);
    SetActive(true);
    Passive = std::make_unique<CombatPassive>(*this, *CombatManager);
    ShowGraphic = true;
    Inited = false;

    // What the slot's last fighter left behind is not this one's.
    Target = nullptr;
    ActiveMove = nullptr;
    ParryTriggered = false;
    RetributionTriggered = false;
    MissedAttacks = 0;
    LastTrueDamage = 0;
    IsAttacker = false;
    CachedAdjacentTargets.clear();
    wasDamagedByNonBasicAbility = false;
    LatestMoveInstance.clear();
    HasAnyRecentStatusUpdates = false;

    Moves = Combatant->GenerateMoves();
    CurrentTurnProgress = 0;
    // The move remembered here has its cooldown held at the next turn start, so a new player
    // fighter begins with its ultimate held and an enemy with its special.
    LastUsedMove = IsPlayer ? MoveSlot::Ultimate : MoveSlot::Special;

    if (ICombatView* view = GetView()) {
        view->BindStatusBar(*this);
        // The callback belongs to Occupant, so a look that arrives after the slot was refilled is
        // not counted for the new fighter. The counter is captured by reference.
        view->LoadFighter(*this, {Occupant, [this, &initedCounter] { OnViewReady(initedCounter); }});
    } else {
        // Waiting a frame keeps the order of a real load: Setup returns before the counter rises.
        Occupant.Add(Timer::NextFrame(Occupant, [this, &initedCounter] { OnViewReady(initedCounter); }));
    }
}

void CombatCharacter::OnViewReady(Observable<int>& initedCounter)
{
    // Set before the counter rises, so that whoever reacts to the counter finds the slot ready.
    Inited = true;
    initedCounter.Set(initedCounter.Get() + 1);
    AddStatusOnStart();
    // A fighter faded out meanwhile keeps its bar hidden until FadeIn fills it.
    if (ICombatView* view = GetView(); view && ShowGraphic) {
        view->UpdateHealthBar(*this);
    }
    // Taken out before it runs, so it runs once, and a callback that registers another does not
    // have it wiped.
    const Callback<> onInited = std::exchange(OnInited, {});
    onInited();
}

void CombatCharacter::ClearStatuses()
{
    ActiveStatuses.clear();
    if (ICombatView* view = GetView(); view && Combatant) {
        view->BindStatusBar(*this);
    }
}

void CombatCharacter::SetEmpty()
{
    // Moves, statuses and the rest stay until the next Setup; IsInUse goes by the combatant alone.
    SetActive(false);
    Combatant = nullptr;
}

void CombatCharacter::FadeOut()
{
    // Recorded even when the look has yet to load, because OnViewReady reads it to decide whether
    // to fill the health bar.
    ShowGraphic = false;
    if (ICombatView* view = GetView(); view && Inited) {
        view->FadeFighter(*this, false);
    }
}

void CombatCharacter::FadeIn()
{
    ShowGraphic = true;
    if (ICombatView* view = GetView(); view && Inited) {
        view->FadeFighter(*this, true);
        view->UpdateHealthBar(*this);
    }
}

void CombatCharacter::Revive(float hpPercent)
{
    SetActive(true);
    // Heals the combatant directly, since the slot's own Heal does nothing for the fallen. An
    // enemy at 0 of 200 revived with 0.5 stands at 100.
    Combatant->Heal(static_cast<float>(Combatant->GetMaxHealth()) * hpPercent);
    CurrentTurnProgress = 0;
    ClearStatuses();
    if (ICombatView* view = GetView(); view && Inited) {
        view->ReviveFighter(*this);
        view->UpdateHealthBar(*this);
    }
}

void CombatCharacter::SetOutlineState(OutlineStates state)
{
    if (ICombatView* view = GetView(); view && Inited) {
        view->SetOutline(*this, state);
    }
}

void CombatCharacter::SetSortingState(SortingStates state)
{
    if (ICombatView* view = GetView(); view && Inited) {
        view->SetSorting(*this, state);
    }
}

float CombatCharacter::GetHealthShare() const
{
    // Needs an occupied slot. The share can be negative, as damage may push health below 0.
    return Combatant->GetCurrentHealth() / static_cast<float>(Combatant->GetMaxHealth());
}

void CombatCharacter::GetFace(Callback<Sprite> onLoaded) const
{
    AddressableLoader::Load<Sprite>(Combatant->GetFaceAddress(), std::move(onLoaded));
}

void CombatCharacter::AddOnInited(Callback<> onInited)
{
    if (Inited) {
        onInited();
    } else {
        OnInited = std::move(onInited);
    }
}

std::string CombatCharacter::GetDefeatSpriteAddress() const
{
    return Combatant->GetStateImageAddress(CharacterState::Defeat);
}

namespace {

// Anchors are asked of the view only once the look is ready; before that, or without a view, the
// slot's own position serves.
Vec3 AnchorOf(const CombatCharacter& fighter, FighterAnchor anchor)
{
    if (ICombatView* view = fighter.GetView(); view && fighter.IsInited()) {
        return view->GetAnchor(fighter, anchor);
    }
    return fighter.GetObject().GetPosition();
}

} // namespace

Vec3 CombatCharacter::GetDialogSpawnPosition() const
{
    return AnchorOf(*this, FighterAnchor::Dialog);
}

Vec3 CombatCharacter::GetDamageSpawnPosition() const
{
    return AnchorOf(*this, FighterAnchor::Damage);
}

Vec3 CombatCharacter::GetStatusSpawnPosition() const
{
    return AnchorOf(*this, FighterAnchor::Status);
}

SceneObject& CombatCharacter::GetFollowTarget() const
{
    if (ICombatView* view = GetView()) {
        // The view may have no target for this fighter, in which case the slot itself is followed.
        if (SceneObject* target = view->GetFollowTarget(*this)) {
            return *target;
        }
    }
    return GetObject();
}

void CombatCharacter::OnPointerDown(const PointerEvent&)
{
    for (std::string_view step : TapOnlySteps) {
        if (UI::TutorialOverlayUI::IsShowingStep(step)) {
            return;
        }
    }
    // Drops a timer left from an earlier press, so that a quick second press is measured from its
    // own start. Unscaled time keeps the hold equally long at any game speed.
    TapHoldListener.Dispose();
    TapHeld = false;
    TapHoldListener = Timer::After(*this, GameSettingsHolder::Instance().GameSettings.LongHoldDuration,
                                   &CombatCharacter::OnLongPress, TimeMode::Unscaled);
}

void CombatCharacter::OnLongPress()
{
    // Set before the checks, so a long press does not pick a target even when the details stay
    // closed.
    TapHeld = true;
    // A stopped fight keeps the details closed, unless it was the tutorial that stopped it.
    if (CombatManager->isCombatStopped && !CombatManager->IsCombatStoppedByTutorial) {
        return;
    }
    if (ICombatView* view = GetView(); view && Combatant) {
        view->OpenCombatantInfo(*this);
    }
}

void CombatCharacter::OnPointerUp(const PointerEvent&)
{
    // The click of this same release must still see TapHeld.
    Timer::NextFrame(*this, [this] {
        // Ends the timer of a press released early, so the details do not open after a short tap.
        TapHoldListener.Dispose();
        TapHeld = false;
    });
}

void CombatCharacter::OnPointerClick(const PointerEvent&)
{
    // A press picks a target only if it was short and it is the player's turn; the manager decides
    // what follows.
    if (!TapHeld && CombatManager && CombatManager->PlayerTurn) {
        CombatManager->SelectTarget(*this);
    }
}

} // namespace Qel::Combat
